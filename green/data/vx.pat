;; The system's own hatch patterns: lawn ticks and the hedge band.
*VX-GREEN, lawn ticks
60, 0,0, 0.5,0.866, 0.25,-1.75
120, 0.25,0, 0.5,0.866, 0.25,-1.75
*VX-GREENFENCE, hedge band
0, 0,0, 0,0.5, 0.3,-0.2
90, 0,0, 0,1, 0.25,-0.75
