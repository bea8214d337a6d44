# Scenery layers: backdrop, cloud layers, foreground frame and darkness.
ball_test(scenery unit ballgame)
