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

# The button face below pressed in: darker at the top, shadow on the top and left edges.
"$IM" -size 153x30 gradient:'#d9d2bd-#efe9da' \
  -fill none -stroke '#8c846c' -draw 'rectangle 0,0 152,29' \
  -stroke '#6f6854' -draw 'line 1,1 151,1' -draw 'line 1,1 1,28' button_face_down.gif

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

# ---- Editor pictures ----------------------------------------------------------------------
# Small bitmaps on magenta: the editor treats their top-left colour as see-through, as an
# image list's mask colour.
MASK='#ff00ff'
NAVY='#1f3f6f'
TEAL='#2f7f7f'
small() { # out w h draw-args...
  local out=$1 w=$2 h=$3; shift 3
  make_bmp "$out" -size "${w}x${h}" "xc:$MASK" +antialias "$@"
}
glyph() { # out w h text pointsize font colour
  small "$1" "$2" "$3" -font "$6" -pointsize "$5" -fill "$7" -gravity center -annotate +0+0 "$4"
}
small ed_new.bmp 16 15 -fill white -stroke '#505050' -draw 'polygon 3,1 10,1 13,4 13,13 3,13' \
  -fill '#d8d8d8' -draw 'polygon 10,1 10,4 13,4'
small ed_open.bmp 16 15 -fill '#e8c040' -stroke '#806010' -draw 'polygon 1,3 6,3 7,5 14,5 14,13 1,13' \
  -fill '#f4d870' -draw 'polygon 3,7 15,7 13,13 1,13'
small ed_save.bmp 16 15 -fill "$NAVY" -stroke '#10203a' -draw 'rectangle 1,1 14,13' \
  -fill white -stroke none -draw 'rectangle 4,2 11,6' -fill '#c0c0c0' -draw 'rectangle 4,9 11,13'
small ed_print.bmp 16 15 -fill white -stroke '#505050' -draw 'rectangle 4,1 11,6' \
  -fill '#a0a0a0' -draw 'rectangle 1,6 14,11' -fill white -draw 'rectangle 4,10 11,13'
small ed_browse.bmp 16 15 -fill '#4a90d0' -stroke "$NAVY" -draw 'circle 7,7 7,1' \
  -fill none -stroke '#d8ecff' -draw 'line 1,7 13,7' -draw 'ellipse 7,7 3,6 0,360'
small ed_cut.bmp 16 15 -stroke '#303030' -strokewidth 1 -draw 'line 4,1 10,9' -draw 'line 11,1 5,9' \
  -fill none -stroke "$NAVY" -draw 'circle 4,11 4,13' -draw 'circle 11,11 11,13'
small ed_copy.bmp 16 15 -fill white -stroke '#505050' -draw 'rectangle 1,1 8,9' -draw 'rectangle 6,5 13,13'
small ed_paste.bmp 16 15 -fill '#b08040' -stroke '#604010' -draw 'rectangle 2,2 11,13' \
  -fill white -draw 'rectangle 6,6 14,13' -fill '#808080' -stroke none -draw 'rectangle 5,1 8,3'
small ed_undo.bmp 16 15 -fill none -stroke "$NAVY" -strokewidth 2 -draw 'arc 3,3 14,13 180,360' \
  -draw 'line 13,8 13,11' -fill "$NAVY" -stroke none -draw 'polygon 0,8 6,8 3,4'
small ed_redo.bmp 16 15 -fill none -stroke "$NAVY" -strokewidth 2 -draw 'arc 1,3 12,13 180,360' \
  -draw 'line 2,8 2,11' -fill "$NAVY" -stroke none -draw 'polygon 9,8 15,8 12,4'
glyph ed_help.bmp 16 15 '?' 13 DejaVu-Sans-Bold "$NAVY"
glyph ed_bold.bmp 16 16 'B' 13 DejaVu-Serif-Bold '#000000'
glyph ed_italic.bmp 16 16 'I' 13 DejaVu-Serif-Italic '#000000'
small ed_underline.bmp 16 16 -font DejaVu-Serif -pointsize 12 -fill black -gravity center -annotate +0-1 'U' \
  -stroke black -draw 'line 3,14 12,14'
small ed_center.bmp 16 16 -stroke '#202020' -draw 'line 2,3 13,3' -draw 'line 4,6 11,6' \
  -draw 'line 2,9 13,9' -draw 'line 4,12 11,12'
small ed_image.bmp 16 16 -fill '#d8ecff' -stroke '#404040' -draw 'rectangle 1,2 14,13' \
  -fill '#3a8a3a' -stroke none -draw 'polygon 2,12 6,7 9,10 11,8 13,12' -fill '#e8c040' -draw 'circle 11,5 11,6'
small ed_link.bmp 16 16 -fill none -stroke "$NAVY" -strokewidth 2 -draw 'roundrectangle 1,5 8,10 2,2' \
  -draw 'roundrectangle 7,5 14,10 2,2'
glyph ed_comment.bmp 24 22 '<!--' 9 DejaVu-Sans-Bold '#3a6a3a'

# 32 x 32 icons.
icon() { # out background draw-args...
  local out=$1 bg=$2; shift 2
  "$IM" -size 32x32 xc:none -fill "$bg" -draw 'roundrectangle 1,1 30,30 6,6' "$@" "$out"
}
icon editor.png "$TEAL" -font DejaVu-Sans-Mono-Bold -pointsize 13 -fill '#f4f1e6' -gravity center -annotate +0+0 '</>'
icon ed_tagloomer.png '#6f4f1f' -font DejaVu-Sans-Bold -pointsize 8 -fill '#f4f1e6' -gravity center -annotate +0+0 'META'
icon ed_designer.png "$NAVY" -fill '#f4f1e6' -draw 'rectangle 7,6 24,26' -stroke "$NAVY" \
  -draw 'line 10,11 21,11' -draw 'line 10,15 21,15' -draw 'line 10,19 17,19' \
  -fill '#c0a000' -stroke none -draw 'polygon 19,20 26,13 28,15 21,22'
icon ed_calc.png '#505860' -fill '#d8f0d0' -draw 'rectangle 7,5 24,11' -fill '#f4f1e6' \
  -draw 'rectangle 7,14 11,17' -draw 'rectangle 14,14 18,17' -draw 'rectangle 21,14 24,17' \
  -draw 'rectangle 7,20 11,23' -draw 'rectangle 14,20 18,23' -fill '#e09030' -draw 'rectangle 21,20 24,26'
icon ed_template.png "$TEAL" -fill '#f4f1e6' -draw 'rectangle 7,5 24,27' -fill "$NAVY" \
  -draw 'rectangle 9,7 22,10' -fill '#a0b8c8' -draw 'rectangle 9,13 15,20' \
  -stroke "$NAVY" -draw 'line 17,14 22,14' -draw 'line 17,17 22,17' -draw 'line 9,23 22,23'
icon ed_email.png "$NAVY" -fill '#f4f1e6' -draw 'rectangle 5,9 26,23' -fill none -stroke "$NAVY" \
  -strokewidth 2 -draw 'polyline 5,9 15,17 26,9'
icon ed_fontwiz.png '#6f1f4f' -font DejaVu-Serif-Bold -pointsize 20 -fill '#f4f1e6' -gravity center \
  -annotate -3+0 'A' -stroke '#e8c040' -strokewidth 2 -draw 'line 21,10 27,4'

# PNGs without time stamps, so that a run over unchanged pictures changes no file.
for f in *.png; do "$IM" "$f" -define png:exclude-chunk=date,time "$f"; done
