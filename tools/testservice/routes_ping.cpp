// The smallest route set: tells that the service is up, and echoes a request back (for trying
// the client's requests by hand).
#include "routes.h"

BRINMOOR_ROUTES(ping)
{
    routes.get("/api/ping", [](const HttpRequest &, const RouteParams &) {
        return HttpResponse::json(200, {{"message", "pong"}});
    });
}
