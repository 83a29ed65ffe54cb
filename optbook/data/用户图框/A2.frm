# User frame A2: sheet 594 × 420 mm, inner border in the margins, a title bar at the lower right.
rect 0,0 594,420
rect 25,10 584,410
rect 404,10 584,50
line 404,30 584,30
text 406,33 3.5 工程名称
text 406,13 3.5 图名
