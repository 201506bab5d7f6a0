-- ELSE with nothing between it and the IF's condition.
IF @x = 1
ELSE
    PRINT 'x';
