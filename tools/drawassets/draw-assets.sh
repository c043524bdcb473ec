#!/usr/bin/env bash
# Draws the program's stand-in pictures (flat rounded badges with a short label) into assets/images.
# The pictures are our own; run this again to redraw them after changing a label or colour.
# Needs ImageMagick and the DejaVu fonts.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/assets/images"
mkdir -p "$out/icon2" "$out/icon"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

badge() { # file label colour [size]
  local file=$1 label=$2 colour=$3 size=${4:-128}
  local r=$((size / 5)) p=$((size * 30 / 100))
  convert -size "${size}x${size}" xc:none -fill "$colour" \
    -draw "roundrectangle 4,4,$((size - 5)),$((size - 5)),$r,$r" \
    -fill 'rgba(255,255,255,0.18)' -draw "roundrectangle 4,4,$((size - 5)),$((size / 2)),$r,$r" \
    -font "$font" -pointsize "$p" -fill white -gravity center -annotate +0+2 "$label" \
    "PNG32:$out/$file"
}

# Menu rows and groups (shown 30 high), grouped by colour family.
while read -r file label colour; do
  badge "icon2/$file" "$label" "$colour"
done <<'LIST'
Daily-cost1.png DC #E67E22
Dashbord1.png DB #2196F3
all-types-2.png RT #3F51B5
Discount-02.png %  #E91E63
Facilities-2.png FA #3F51B5
Food-type-2.png FT #FF7043
food-vat.png FV #FF7043
Gym1.png GY #009688
hotel-bank1.png BK #4CAF50
Hotel-Review-02.png HR #9C27B0
House-Rules-2.png RU #9C27B0
logout1.png OUT #F44336
New-2.png + #00BCD4
parking-management1.png P #607D8B
restaurant1.png RS #FF7043
room-info1.png RI #3F51B5
Rooms-2.png RM #3F51B5
service1.png SV #9C27B0
table-booking.png TB #FF7043
table1.png TA #FF7043
Vat-2.png VAT #795548
Hotel-info-2.png HI #9C27B0
Hotel-Profile-2.png HP #9C27B0
User-2.png US #9C27B0
Room-rent-2.png RR #3F51B5
room-review-2.png RV #3F51B5
Bank-transection-2.png BT #4CAF50
Mobile-banking-2.png MB #4CAF50
Charge-2.png CH #607D8B
Food-Catagory-2.png FC #FF7043
Guide-charge-2.png GC #8BC34A
Gym-Charge-2.png GC #009688
Gym-User-2.png GU #009688
Hall-booking-2.png HB #673AB7
Hall-rent-2.png HR #673AB7
Hall-2.png HA #673AB7
hotel-management-2.png HM #2196F3
Items-2.png IT #FF7043
Menu-2.png MN #FF7043
Mobile-transsection-2.png MT #4CAF50
orders-2.png OR #FF7043
Parking-2.png PK #607D8B
Tour-2.png TR #8BC34A
tour-guide-2.png TG #8BC34A
tour-package-2.png TP #8BC34A
Vahicle-2.png VC #607D8B
LIST

# Dashboard tiles (shown 70 high): larger badges.
badge icon2/combaine-booking.png "ALL" "#00897B" 256
badge icon2/hotel-booking1.png "HB" "#1E88E5" 256
badge icon2/logo.png "BM" "#3949AB" 256
# restaurant1.png is both a menu icon and a tile: redraw it large so the tile stays sharp.
badge icon2/restaurant1.png "RS" "#FF7043" 256

# Form pictures.
badge icon/camera.png "CAM" "#546E7A"
badge icon/gallery.png "IMG" "#546E7A"
badge icon/video.png "VID" "#546E7A"
convert -size 128x90 xc:none -fill '#E53935' -draw "roundrectangle 2,2,125,87,22,22" \
  -fill white -draw "polygon 50,25 50,65 86,45" "PNG32:$out/icon/youtube.png"

# The default logo: a neutral silhouette.
convert -size 256x256 xc:'#B0BEC5' -fill '#ECEFF1' -draw "circle 128,100 128,50" \
  -draw "ellipse 128,250 90,80 180,360" "$out/profilepic.jpg"

# The frames' background: a dark diagonal gradient with soft light spots. Drawn at the sign-in
# frame's size (1024 x 600), the size it is shown at first, so that start-up decodes a small
# picture and draws it without scaling; larger frames scale it up once per size (it is soft).
convert -size 1024x600 gradient:'#3A3F58'-'#1B1D27' -rotate 90 -resize 1024x600! \
  \( -size 1024x600 xc:none -fill 'rgba(33,150,243,0.18)' -draw "circle 800,150 800,372" \
     -fill 'rgba(233,30,99,0.10)' -draw "circle 192,510 192,690" -blur 0x37 \) \
  -composite -quality 85 "$out/background.jpg"
echo "drawn into $out"
