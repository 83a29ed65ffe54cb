# Title bar 180 × 40 mm, inserted at the inner border's lower-right corner: it lies left of and above it.
rect -180,0 0,40
line -180,30 0,30
line -180,20 0,20
line -180,10 0,10
line -150,0 -150,40
line -90,0 -90,20
line -60,0 -60,20
line -30,0 -30,20
text -178,33 3.5 工程名称
text -178,23 3.5 图名
text -178,13 3 设计
text -178,3 3 校对
text -88,13 3 审核
text -88,3 3 日期
text -58,13 3 比例
text -58,3 3 图号
