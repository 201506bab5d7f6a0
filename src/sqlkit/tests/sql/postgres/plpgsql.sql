-- PL/pgSQL routines with every statement of the language. A body in another language than SQL is
-- text the server compiles, so the routine is read around it and the body stays one literal.
CREATE OR REPLACE FUNCTION shop.restock(p_sku text, p_qty integer DEFAULT 1)
RETURNS SETOF shop.stock
LANGUAGE plpgsql
AS $fn$
<<outer>>
DECLARE
  v_row    shop.stock%ROWTYPE;
  v_qty    shop.stock.qty%TYPE := 0;
  c_limit  CONSTANT integer := 1000;
  v_sku    ALIAS FOR p_sku;
  v_count  bigint;
  v_ids    int[] := ARRAY[1, 2, 3];
  v_id     int;
  v_cur    CURSOR (k text) FOR SELECT * FROM shop.stock WHERE sku = k;
  v_ref    refcursor;
BEGIN
  SELECT * INTO STRICT v_row FROM shop.stock WHERE sku = v_sku;
  v_qty := v_row.qty + p_qty;
  v_qty = least(v_qty, c_limit);
  PERFORM pg_notify('stock', v_sku);
  UPDATE shop.stock SET qty = v_qty WHERE sku = v_sku;
  GET DIAGNOSTICS v_count = ROW_COUNT;
  IF v_count = 0 THEN
    RAISE EXCEPTION 'no stock row for %', v_sku USING ERRCODE = 'P0002', HINT = 'create it first';
  ELSIF v_qty >= c_limit THEN
    RAISE WARNING 'stock of % capped', v_sku;
  ELSE
    RAISE NOTICE 'stock of % is %', v_sku, v_qty;
  END IF;
  CASE WHEN v_qty > 100 THEN v_qty := 100; ELSE NULL; END CASE;
  EXECUTE format('UPDATE %I.stock SET qty = $1 WHERE sku = $2', 'shop') USING v_qty, v_sku;
  EXECUTE 'SELECT count(*) FROM shop.stock' INTO v_count;
  FOREACH v_id IN ARRAY v_ids LOOP
    CONTINUE WHEN v_id = 2;
    INSERT INTO shop.stock_log (sku, id) VALUES (v_sku, v_id);
  END LOOP;
  FOR i IN REVERSE 10..1 BY 2 LOOP
    EXIT outer WHEN i < 3;
  END LOOP;
  WHILE v_qty > 0 LOOP
    v_qty := v_qty - 1;
  END LOOP;
  <<scan>>
  LOOP
    EXIT scan;
  END LOOP;
  OPEN v_cur('a1');
  FETCH v_cur INTO v_row;
  MOVE NEXT FROM v_cur;
  CLOSE v_cur;
  OPEN v_ref FOR EXECUTE 'SELECT * FROM shop.stock';
  CLOSE v_ref;
  FOR v_row IN SELECT * FROM shop.stock WHERE qty > 0 LOOP
    RETURN NEXT v_row;
  END LOOP;
  FOR v_row IN EXECUTE 'SELECT * FROM shop.stock' LOOP
    NULL;
  END LOOP;
  ASSERT v_qty >= 0, 'quantity went negative';
  RETURN QUERY SELECT * FROM shop.stock WHERE sku = v_sku;
  RETURN QUERY EXECUTE 'SELECT * FROM shop.stock WHERE sku = $1' USING v_sku;
  RETURN;
EXCEPTION
  WHEN no_data_found OR SQLSTATE '22012' THEN
    DECLARE
      v_msg text;
    BEGIN
      GET STACKED DIAGNOSTICS v_msg = MESSAGE_TEXT;
      RAISE LOG 'restock failed: %', v_msg;
    END;
  WHEN unique_violation THEN
    RAISE;
END outer
$fn$;

CREATE PROCEDURE shop.close_day()
LANGUAGE plpgsql
AS $$
BEGIN
  INSERT INTO shop.daily_close SELECT current_date, sum(total) FROM shop.orders;
  COMMIT;
  UPDATE shop.orders SET closed = true WHERE placed_at < current_date;
  ROLLBACK AND CHAIN;
END;
$$;

DO LANGUAGE plpgsql $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT tablename FROM pg_tables WHERE schemaname = 'shop' LOOP
    EXECUTE 'ANALYZE shop.' || quote_ident(r.tablename);
  END LOOP;
END
$$;
