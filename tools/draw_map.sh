#!/usr/bin/env bash
# tools/draw_map.sh OUT.png: a town map of our own drawing (roads, a railway, rivers, parks,
# Japanese place names), 1280x1024, with a scale bar of 1 km per 100 pixels. The pictures
# in docs/ are taken over it.
set -euo pipefail
out=$1
font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
# curve P0 P1 P2 P3: a cubic Bezier curve as short straight lines (ImageMagick 6 closes a
# stroked polyline, so the pieces are drawn one by one).
curve() {
  echo "$@" | tr ', ' '  ' | awk '{
    for (i = 0; i <= 24; i++) { t = i / 24; u = 1 - t
      x = u*u*u*$1 + 3*u*u*t*$3 + 3*u*t*t*$5 + t*t*t*$7
      y = u*u*u*$2 + 3*u*u*t*$4 + 3*u*t*t*$6 + t*t*t*$8
      if (i > 0) printf "line %d,%d %d,%d ", px, py, x, y
      px = x; py = y } }'
}
road() { # x0 y0 x1 y1 [fill]
  echo "stroke '#b9b0a0' stroke-width 13 line $1,$2 $3,$4 stroke '${5:-#ffffff}' stroke-width 9 line $1,$2 $3,$4"
}
draw=(
  "fill '#c9e4b4' stroke none rectangle 1000,430 1160,540"   # park
  "fill '#c9e4b4' stroke none rectangle 60,700 300,880"
  "fill '#e2d8c6' stroke none rectangle 990,190 1070,280"     # blocks
  "fill '#e2d8c6' stroke none rectangle 1100,190 1190,280"
  "fill '#e2d8c6' stroke none rectangle 1100,620 1190,700"
  "fill none stroke '#8ec3ea' stroke-width 26 stroke-linecap round $(curve 520,1024 700,820 860,760 1000,760) $(curve 1000,760 1140,760 1200,720 1280,620)"
  "fill none stroke '#8ec3ea' stroke-width 18 stroke-linecap round $(curve 0,560 150,600 300,520 420,640) $(curve 420,640 540,760 480,900 520,1024)"
)
for y in 150 400 600; do draw+=("$(road 0 $y 1280 $y)"); done
for x in 200 700 960 1085 1210; do draw+=("$(road $x 0 $x 1024)"); done
draw+=("$(road 880 1024 1280 300 '#f6c86a')")                 # expressway
draw+=("stroke '#555555' stroke-width 5 line 0,300 1280,300"
       "stroke '#ffffff' stroke-width 3 stroke-dasharray 14,14 line 0,300 1280,300")
draw+=("fill '#d77a6a' stroke '#8a4a40' stroke-width 1 rectangle 1025,290 1060,310")
convert -size 1280x1024 xc:'#efe9dc' -draw "${draw[*]}" \
  -font "$font" -fill '#333333' -pointsize 16 \
  -draw "text 975,140 '北大通り'" -draw "text 1018,328 '北町駅'" \
  -draw "text 1035,490 '中央公園'" -draw "text 1110,660 '市役所'" \
  -draw "text 1000,806 '桜川'" -draw "text 1130,250 '北町'" -draw "text 1000,250 '本町'" \
  -draw "text 100,790 '南公園'" -draw "text 230,390 '駅前通り'" \
  -fill '#8a5a10' -draw "rotate -60 text -340,1390 '高速道路'" \
  -fill '#333333' -stroke '#333333' -strokewidth 3 -draw "line 1150,990 1250,990" \
  -strokewidth 1 -draw "line 1150,982 1150,998 line 1250,982 1250,998" -stroke none \
  -pointsize 14 -draw "text 1145,975 '0'" -draw "text 1238,975 '1km'" \
  "$out"
