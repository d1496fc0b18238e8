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

# Button face, 153 x 30 GIF: a soft raised bar the caption is drawn over.
"$IM" -size 153x30 gradient:'#f7f4ea-#d9d2bd' \
  -fill none -stroke '#8c846c' -draw 'rectangle 0,0 152,29' \
  -stroke '#ffffff' -draw 'line 1,1 151,1' -draw 'line 1,1 1,28' button_face.gif

# Wide button face, 214 x 30 GIF, for the longer captions.
"$IM" -size 214x30 gradient:'#f7f4ea-#d9d2bd' \
  -fill none -stroke '#8c846c' -draw 'rectangle 0,0 213,29' \
  -stroke '#ffffff' -draw 'line 1,1 212,1' -draw 'line 1,1 1,28' button_face_wide.gif

# The designer's icon, 32 x 32: an order form with a price tag.
"$IM" -size 32x32 xc:none -fill '#2f7f7f' -draw 'roundrectangle 1,1 30,30 6,6' \
  -fill '#f4f1e6' -draw 'rectangle 7,5 25,27' -stroke '#2f7f7f' -strokewidth 1 \
  -draw 'rectangle 10,9 22,12' -draw 'rectangle 10,15 22,18' -draw 'rectangle 10,21 16,24' \
  -fill '#c0a000' -stroke none -draw 'circle 21,23 24,23' designer.png

# Toolbar pictures: three 32 x 32 icons and two 16 x 15 bitmaps.
"$IM" -size 32x32 xc:none -fill '#6f3f1f' -draw 'roundrectangle 2,2 29,29 5,5' \
  -font "$FONT" -pointsize 18 -fill '#f4f1e6' -gravity center -annotate +0+0 'T' tool_tagloom.png
"$IM" -size 32x32 xc:none -fill '#1f4e79' -draw 'roundrectangle 2,2 29,29 5,5' \
  -font "$FONT" -pointsize 11 -fill '#f4f1e6' -gravity center -annotate +0+0 '</>' tool_edit.png
"$IM" -size 32x32 xc:none -fill '#3f3f3f' -draw 'roundrectangle 4,2 27,29 4,4' \
  -fill '#cfe8cf' -draw 'rectangle 7,5 24,11' -fill '#e0e0e0' \
  -draw 'rectangle 7,14 11,17' -draw 'rectangle 14,14 18,17' -draw 'rectangle 21,14 24,17' \
  -draw 'rectangle 7,20 11,23' -draw 'rectangle 14,20 18,23' -fill '#e08040' -draw 'rectangle 21,20 24,26' \
  -fill '#e0e0e0' -draw 'rectangle 7,24 18,26' tool_calc.png
make_bmp tool_browse.bmp -size 16x15 xc:'#c0c0c0' -fill '#2f6fbf' -stroke '#1f3f6f' -draw 'circle 7,7 7,1' \
  -stroke '#bfe0ff' -draw 'line 1,7 13,7' -draw 'line 7,1 7,13' -fill none -draw 'ellipse 7,7 3,6 0,360'
make_bmp tool_help.bmp -size 16x15 xc:'#c0c0c0' -fill '#1f6f3f' -stroke none -draw 'circle 7,7 7,0' \
  -font "$FONT" -pointsize 11 -fill '#ffffff' -gravity center -annotate +0+0 '?'
