# Settings of an installation, compiled in. There is no configuration file, command line or
# environment variable: a hotel builds its client with its own values.
set(BRINMOOR_HOTEL_URL "http://127.0.0.1:8765" CACHE STRING
    "Base address of the hotel's web service (https, or a loopback address for the local test service)")
set(BRINMOOR_VIDEO_THUMB_URL "https://img.youtube.com/vi/" CACHE STRING
    "Base address of video thumbnails; the video id and /0.jpg follow it")
set(BRINMOOR_SUPPORT_PHONE "+8801700000000" CACHE STRING "Support telephone shown on the account-pending page")
set(BRINMOOR_SUPPORT_EMAIL "support@brinmoor.example" CACHE STRING "Support e-mail shown on the account-pending page")

# Every request made while signed in carries the bearer token, so the service must be reached over
# TLS. Plain http is accepted only for loopback addresses, where the local test service runs.
if(NOT BRINMOOR_HOTEL_URL MATCHES "^https://[^/]+"
   AND NOT BRINMOOR_HOTEL_URL MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?(/.*)?$")
  message(FATAL_ERROR "BRINMOOR_HOTEL_URL must be https (or a loopback http address): ${BRINMOOR_HOTEL_URL}")
endif()
if(NOT BRINMOOR_VIDEO_THUMB_URL MATCHES "^https?://")
  message(FATAL_ERROR "BRINMOOR_VIDEO_THUMB_URL must be an http or https address: ${BRINMOOR_VIDEO_THUMB_URL}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/settings.h.in ${CMAKE_BINARY_DIR}/generated/settings.h @ONLY)
