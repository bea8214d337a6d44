# Tests of the heads-up display: digit displays, hearts and blinking eyes.
ball_test(hud unit ballgame)
