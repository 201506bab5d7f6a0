-- Transactions, sessions, cursors and server-side code in PostgreSQL.
BEGIN ISOLATION LEVEL REPEATABLE READ;
LOCK TABLE shop.orders IN SHARE ROW EXCLUSIVE MODE NOWAIT;
SAVEPOINT sp1;
UPDATE shop.orders SET total = total * 1.1 WHERE id = 1;
ROLLBACK TO sp1;
RELEASE SAVEPOINT sp1;
COMMIT;

START TRANSACTION READ ONLY;
DECLARE big_orders SCROLL CURSOR WITH HOLD FOR SELECT * FROM shop.orders WHERE total > 100;
FETCH FORWARD 10 FROM big_orders;
MOVE BACKWARD 5 IN big_orders;
CLOSE big_orders;
ABORT;

PREPARE order_by_id (bigint) AS SELECT * FROM shop.orders WHERE id = $1;
EXECUTE order_by_id(42);
DEALLOCATE PREPARE order_by_id;

SET search_path TO shop, public;
SET LOCAL statement_timeout = '5s';
SHOW search_path;
RESET search_path;
DISCARD ALL;
LOAD 'auto_explain';

LISTEN order_events;
NOTIFY order_events, 'order 42 paid';
UNLISTEN *;

CALL shop.rebuild_daily(current_date);

DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT id FROM shop.orders WHERE total IS NULL LOOP
    RAISE NOTICE 'order % has no total', r.id;
  END LOOP;
EXCEPTION WHEN others THEN
  RAISE WARNING 'cleanup failed';
END
$$;

CREATE PROCEDURE shop.archive_old(days integer)
LANGUAGE plpgsql
AS $body$
BEGIN
  INSERT INTO shop.order_archive SELECT * FROM shop.orders WHERE placed_at < now() - days * interval '1 day';
  IF NOT FOUND THEN
    RAISE NOTICE 'nothing to archive';
  ELSIF days > 365 THEN
    DELETE FROM shop.orders WHERE placed_at < now() - days * interval '1 day';
  END IF;
  COMMIT;
END;
$body$;
