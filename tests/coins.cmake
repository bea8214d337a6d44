ball_test(coins unit ballgame)
