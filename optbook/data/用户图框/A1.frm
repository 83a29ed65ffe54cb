# User frame A1: sheet 841 × 594 mm, inner border in the margins, a title bar at the lower right.
rect 0,0 841,594
rect 25,10 831,584
rect 651,10 831,50
line 651,30 831,30
text 653,33 3.5 工程名称
text 653,13 3.5 图名
