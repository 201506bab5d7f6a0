-- Multi-statement queries and the procedural language of GoogleSQL (BigQuery).
DECLARE cutoff DATE DEFAULT DATE_SUB(CURRENT_DATE(), INTERVAL 7 DAY);
DECLARE n, total INT64 DEFAULT 0;
SET n = (SELECT COUNT(*) FROM shop.orders WHERE DATE(ts) >= cutoff);
SET (n, total) = (SELECT AS STRUCT COUNT(*), SUM(amount) FROM shop.payments);

IF n = 0 THEN
  SELECT 'no orders';
ELSEIF n < 10 THEN
  SELECT 'few orders';
ELSE
  SELECT n;
END IF;

BEGIN TRANSACTION;
DELETE FROM shop.staging_orders WHERE TRUE;
COMMIT TRANSACTION;

BEGIN
  SELECT 1 / 0;
EXCEPTION WHEN ERROR THEN
  SELECT @@error.message;
  RAISE USING MESSAGE = 'division failed';
END;

LOOP
  SET n = n + 1;
  IF n >= 10 THEN
    LEAVE;
  END IF;
END LOOP;

WHILE n > 0 DO
  SET n = n - 1;
  IF n = 5 THEN
    CONTINUE;
  END IF;
  IF n = 2 THEN
    BREAK;
  END IF;
END WHILE;

REPEAT
  SET n = n + 1;
  UNTIL n >= 3
END REPEAT;

outer_loop: FOR rec IN (SELECT id FROM shop.orders LIMIT 3)
DO
  ITERATE outer_loop;
END FOR;

CASE
  WHEN n > 1 THEN
    SELECT 'many';
  ELSE
    SELECT 'one';
END CASE;

EXECUTE IMMEDIATE 'SELECT COUNT(*) FROM shop.orders WHERE id > ?' INTO n USING 5;
CALL shop.refresh_daily(cutoff);
ASSERT (SELECT COUNT(*) FROM shop.orders) > 0 AS 'orders must not be empty';

CREATE OR REPLACE PROCEDURE shop.refresh_daily(since DATE)
BEGIN
  DELETE FROM shop.daily_totals WHERE day >= since;
  INSERT INTO shop.daily_totals SELECT DATE(ts), SUM(amount) FROM shop.payments GROUP BY 1;
  RETURN;
END;
