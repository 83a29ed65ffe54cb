# Sign-off bar 75 × 20 mm, inserted at the inner border's upper-left corner turned a quarter (landscape) or
# at its upper-right corner (portrait): it lies left of and below its origin.
rect -75,-20 0,0
line -75,-5 0,-5
line -75,-10 0,-10
line -75,-15 0,-15
line -50,-20 -50,0
line -25,-20 -25,0
text -72,-4 2.5 专业
text -47,-4 2.5 姓名
text -22,-4 2.5 日期
