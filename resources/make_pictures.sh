#!/usr/bin/env bash
# Draws the program's pictures into pictures/. Run again after changing a picture here;
# the outputs are committed. Needs ImageMagick 6 (Debian's imagemagick).
set -euo pipefail
cd "$(dirname "$0")/pictures"
IM=/usr/bin/convert
FONT=DejaVu-Sans-Bold

# 24-bit BMP, no alpha
make_bmp() { local out=$1; shift; "$IM" "$@" -alpha off -type TrueColor "BMP3:$out"; }

# Background tile: a quiet parchment weave, 96 x 96.
make_bmp tile.bmp -size 96x96 plasma:'#e9e4d4-#e2dcc8' -blur 0x1.2 \
  -fill none -stroke '#d6cfb8' -strokewidth 1 -draw 'line 0,48 96,48' -draw 'line 48,0 48,96' \
  -fill '#efe9da' -colorize 10%

# Program icon, 32 x 32.
"$IM" -size 32x32 xc:none -fill '#1f4e79' -draw 'roundrectangle 1,1 30,30 6,6' \
  -fill '#f4f1e6' -draw 'rectangle 8,6 24,26' -stroke '#1f4e79' -strokewidth 1 \
  -draw 'line 11,11 21,11' -draw 'line 11,15 21,15' -draw 'line 11,19 18,19' \
  -fill '#c0a000' -stroke none -draw 'polygon 19,20 26,13 28,15 21,22' program.png

# Banners: navy to teal with a title.
banner() { # out w h text pointsize
  make_bmp "$1" -size "${2}x${3}" gradient:'#1f3f6f-#2f7f7f' -rotate -90 -resize "${2}x${3}!" \
    -font "$FONT" -pointsize "$5" -fill '#f4f1e6' -gravity center -annotate +0+0 "$4"
}
banner splash_top.bmp 100 50 "Tagloom" 14
banner splash_bottom.bmp 193 67 "Quillmarks Bindery" 15
banner browser_banner.bmp 270 41 "Default Browser" 18
banner about_banner.bmp 183 46 "Quillmarks Bindery" 14
banner calc_banner.bmp 232 61 " " 10
banner calc_top.bmp 101 40 "Calc" 14

# A tall side picture (about box, calculator).
make_bmp about_side.bmp -size 95x131 gradient:'#2f7f7f-#1f3f6f' \
  -fill '#f4f1e6' -draw 'rectangle 22,22 72,98' -stroke '#1f3f6f' -strokewidth 2 \
  -draw 'line 30,36 64,36' -draw 'line 30,48 64,48' -draw 'line 30,60 64,60' -draw 'line 30,72 56,72'

# The button face below pressed in: darker at the top, shadow on the top and left edges.
"$IM" -size 153x30 gradient:'#d9d2bd-#efe9da' \
  -fill none -stroke '#8c846c' -draw 'rectangle 0,0 152,29' \
  -stroke '#6f6854' -draw 'line 1,1 151,1' -draw 'line 1,1 1,28' button_face_down.gif

# Button face, 153 x 30 GIF: a soft raised bar the caption is drawn over.
"$IM" -size 153x30 gradient:'#f7f4ea-#d9d2bd' \
  -fill none -stroke '#8c846c' -draw 'rectangle 0,0 152,29' \
  -stroke '#ffffff' -draw 'line 1,1 151,1' -draw 'line 1,1 1,28' button_face.gif
