#!/usr/bin/env bash
# Draws the program's pictures into pictures/. Run again after changing a picture here;
# the outputs are committed. Needs ImageMagick 6 (Debian's imagemagick).
set -euo pipefail
cd "$(dirname "$0")/pictures"
IM=/usr/bin/convert
FONT=DejaVu-Sans-Bold

# 24-bit BMP, no alpha
make_bmp() { local out=$1; shift; "$IM" "$@" -alpha off -type TrueColor "BMP3:$out"; }

# Background tile: quiet laid paper, 96 x 96, the same every run.
make_bmp tile.bmp -seed 7 -size 96x96 xc:'#e4dfcf' -attenuate 0.35 +noise Gaussian -blur 0x0.8 \
  -colorspace Gray -fill '#e4dfcf' -tint 100 \
  -fill none -stroke '#d9d3c0' -strokewidth 1 \
  -draw 'line 0,24 96,24' -draw 'line 0,48 96,48' -draw 'line 0,72 96,72' -draw 'line 0,0 96,0'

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

# ---- The editor's dialogs: page head/body, description/keywords, mail link, image ----

# Graphical button faces, 96 x 96 JPEG (page dialog): a soft raised square; the captions
# are drawn over them.
face_jpg() { # out size colour-top colour-bottom edge
  local n=$2
  "$IM" -size "${n}x${n}" gradient:"$3-$4" \
    -fill none -stroke "$5" -strokewidth 2 -draw "rectangle 1,1 $((n - 2)),$((n - 2))" \
    -stroke '#ffffff' -strokewidth 1 -draw "line 3,3 $((n - 4)),3" -draw "line 3,3 3,$((n - 4))" \
    -quality 92 "$1"
}
face_jpg body_browse.jpg 96 '#f6f1e2' '#d8ceb0' '#8c846c'
face_jpg body_color.jpg 96 '#f1f0f6' '#cfd0e0' '#7c7e98'
# The page dialog's lower right panel, 556 x 96 JPEG: dusk over a ruled page.
"$IM" -size 556x96 gradient:'#2f7f7f-#1f3f6f' \
  -fill none -stroke '#5f9f9f' -strokewidth 1 \
  -draw 'line 0,24 556,24' -draw 'line 0,48 556,48' -draw 'line 0,72 556,72' \
  -quality 92 body_panel.jpg
# OK and Cancel of the page dialog, 153 x 137 GIF.
"$IM" -size 153x137 gradient:'#f7f4ea-#d9d2bd' \
  -fill none -stroke '#8c846c' -strokewidth 2 -draw 'rectangle 1,1 151,135' \
  -stroke '#ffffff' -strokewidth 1 -draw 'line 3,3 149,3' -draw 'line 3,3 3,133' body_button.gif

# Banners behind OK and Cancel, 232 x 61 bitmaps (description/keywords, mail link).
make_bmp meta_banner.bmp -size 232x61 gradient:'#2f7f7f-#1f3f6f' -rotate -90 -resize '232x61!'
make_bmp mail_banner.bmp -size 232x61 gradient:'#1f3f6f-#2f7f7f' -rotate -90 -resize '232x61!'

# Image dialog: button face 100 x 100 JPEG, name panel 160 x 80 JPEG, strip 464 x 96 GIF.
face_jpg image_button.jpg 100 '#f6f1e2' '#d8ceb0' '#8c846c'
"$IM" -size 160x80 gradient:'#f4f1e6-#e2dcc8' \
  -fill none -stroke '#8c846c' -strokewidth 1 -draw 'rectangle 0,0 159,79' -quality 92 image_name.jpg
"$IM" -size 464x96 gradient:'#2f7f7f-#1f3f6f' -rotate -90 -resize '464x96!' image_strip.gif

# Icons, 32 x 32: an envelope (mail link) and a framed landscape (image).
"$IM" -size 32x32 xc:none -fill '#1f4e79' -draw 'roundrectangle 1,1 30,30 6,6' \
  -fill '#f4f1e6' -draw 'rectangle 6,9 26,23' -fill none -stroke '#1f4e79' -strokewidth 1.5 \
  -draw 'polyline 6,9 16,17 26,9' mail_icon.png
"$IM" -size 32x32 xc:none -fill '#1f4e79' -draw 'roundrectangle 1,1 30,30 6,6' \
  -fill '#f4f1e6' -draw 'rectangle 6,7 26,25' -fill '#2f7f7f' -draw 'polygon 7,24 14,14 19,20 22,16 25,24' \
  -fill '#c0a000' -draw 'circle 21,11 23,11' image_icon.png

# ---- The designer ----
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

# PNGs without time stamps, so that a run over unchanged pictures changes no file.
for f in *.png; do "$IM" "$f" -define png:exclude-chunk=date,time "$f"; done
