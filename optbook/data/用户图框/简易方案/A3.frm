# User frame A3: sheet 420 × 297 mm, inner border in the margins, a title bar at the lower right.
rect 0,0 420,297
rect 25,5 415,292
rect 235,5 415,45
line 235,25 415,25
text 237,28 3.5 工程名称
text 237,8 3.5 图名
