-- Snowflake Scripting blocks, procedures and transactions.
DECLARE
  total_rows INTEGER DEFAULT 0;
  c1 CURSOR FOR SELECT id FROM shop.public.orders;
  no_rows EXCEPTION (-20001, 'no rows');
BEGIN
  LET n INTEGER := 0;
  total_rows := (SELECT COUNT(*) FROM shop.public.orders);
  IF (total_rows = 0) THEN
    RAISE no_rows;
  ELSEIF (total_rows < 10) THEN
    RETURN 'few';
  ELSE
    n := 1;
  END IF;
  FOR rec IN c1 DO
    n := n + 1;
  END FOR;
  OPEN c1;
  FETCH c1 INTO n;
  CLOSE c1;
  WHILE (n > 0) DO
    n := n - 1;
    IF (n = 5) THEN
      BREAK;
    END IF;
  END WHILE;
  REPEAT
    n := n + 1;
  UNTIL (n >= 3)
  END REPEAT;
  LOOP
    n := n + 1;
    IF (n > 10) THEN
      CONTINUE;
    END IF;
    BREAK;
  END LOOP;
  CASE (n)
    WHEN 1 THEN
      RETURN 'one';
    ELSE
      RETURN 'many';
  END CASE;
EXCEPTION
  WHEN no_rows THEN
    RETURN 'empty';
  WHEN OTHER THEN
    RETURN SQLERRM;
END;

CREATE OR REPLACE PROCEDURE shop.public.purge(days NUMBER)
RETURNS VARCHAR
LANGUAGE SQL
AS
$$
BEGIN
  DELETE FROM shop.public.sessions WHERE created_at < DATEADD(day, -:days, CURRENT_TIMESTAMP());
  RETURN 'ok';
END;
$$;

CALL shop.public.purge(30);

EXECUTE IMMEDIATE $$
BEGIN
  TRUNCATE TABLE shop.public.stock_delta;
  RETURN 'done';
END;
$$;

BEGIN TRANSACTION;
UPDATE shop.public.orders SET total = 0 WHERE total < 0;
COMMIT;
START TRANSACTION;
ROLLBACK;

SET min_total = 100;
UNSET min_total;

-- ASYNC runs a statement as a child job; AWAIT waits for one result set or for all.
BEGIN
  LET recent RESULTSET := ASYNC (SELECT * FROM shop.public.orders WHERE ts > '2024-01-01');
  ASYNC (TRUNCATE TABLE IF EXISTS shop.public.order_stage);
  ASYNC (INSERT INTO shop.public.order_log SELECT id FROM shop.public.orders);
  AWAIT recent;
  AWAIT ALL;
  RETURN TABLE(recent);
END;

-- INTO :var fills block variables; NULL; is a statement that does nothing.
DECLARE
  order_count INTEGER;
  top_customer VARCHAR;
BEGIN
  SELECT COUNT(*), MAX(customer_id) INTO :order_count, :top_customer FROM shop.public.orders;
  IF (order_count > 0) THEN
    NULL;
  ELSE
    RETURN 'none';
  END IF;
  RETURN top_customer;
END;

-- An anonymous procedure: WITH defines it for the one CALL that follows.
WITH purge_sessions AS PROCEDURE (days INT)
  RETURNS VARCHAR
  LANGUAGE SQL
  AS $$
  BEGIN
    DELETE FROM shop.public.sessions WHERE created_at < DATEADD(day, -:days, CURRENT_DATE());
    RETURN 'ok';
  END;
  $$
CALL purge_sessions(30);

-- FOR and WHILE loops may use LOOP ... END LOOP for DO ... END FOR / END WHILE; a cursor's
-- query may take binds that OPEN ... USING fills.
DECLARE
  total NUMBER DEFAULT 0;
  c1 CURSOR FOR SELECT price FROM shop.public.items WHERE category = ?;
BEGIN
  OPEN c1 USING ('tea');
  FOR rec IN c1 LOOP
    total := total + rec.price;
  END LOOP;
  FOR i IN REVERSE 1 TO 3 LOOP
    total := total - i;
  END LOOP;
  WHILE (total > 100) LOOP
    total := total / 2;
  END LOOP;
  CLOSE c1;
  RETURN total;
END;
