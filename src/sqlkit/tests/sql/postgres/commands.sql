-- The statements of PostgreSQL's SQL command reference that migration code uses: objects of
-- every kind, their maintenance, cursors, prepared statements, privileges and sessions.
ALTER AGGREGATE shop.my_sum(numeric) RENAME TO total_sum;

ALTER COLLATION shop.german REFRESH VERSION;

ALTER CONVERSION shop.myconv OWNER TO admin;

ALTER DATABASE shopdb SET search_path TO shop, public;

ALTER DEFAULT PRIVILEGES IN SCHEMA shop GRANT SELECT ON TABLES TO reporting;

ALTER DOMAIN shop.posint ADD CONSTRAINT posint_check CHECK (VALUE > 0) NOT VALID;

ALTER EVENT TRIGGER ddl_log DISABLE;

ALTER EXTENSION hstore UPDATE TO '2.0';

ALTER FOREIGN DATA WRAPPER dummy OPTIONS (ADD foo '1');

ALTER FOREIGN TABLE shop.remote_orders ADD COLUMN note text;

ALTER FUNCTION shop.order_total(bigint) SET search_path = shop;

ALTER GROUP staff ADD USER alice, bob;

ALTER INDEX shop.orders_customer_idx SET TABLESPACE fast;

ALTER INDEX shop.orders_customer_idx ATTACH PARTITION shop.orders_2024_customer_idx;

ALTER LANGUAGE plperl OWNER TO admin;

ALTER LARGE OBJECT 1234 OWNER TO admin;

ALTER MATERIALIZED VIEW shop.daily SET SCHEMA reporting;

ALTER OPERATOR shop.=== (integer, integer) OWNER TO admin;

ALTER OPERATOR CLASS shop.int_ops USING btree RENAME TO int4_ops;

ALTER OPERATOR FAMILY shop.int_fam USING btree ADD OPERATOR 1 < (int4, int2);

ALTER PROCEDURE shop.archive_old(integer) SECURITY DEFINER;

ALTER PUBLICATION shop_pub ADD TABLE shop.orders, shop.customers;

ALTER ROLE alice WITH PASSWORD 'secret' VALID UNTIL '2030-01-01';

ALTER ROUTINE shop.archive_old(integer) RENAME TO archive_older;

ALTER RULE notify_me ON shop.orders RENAME TO notify_all;

ALTER SCHEMA shop RENAME TO store;

ALTER SEQUENCE shop.orders_id_seq RESTART WITH 1000 OWNED BY shop.orders.id;

ALTER SERVER legacy_server OPTIONS (SET host 'db2');

ALTER STATISTICS shop.order_stats SET STATISTICS 500;

ALTER SUBSCRIPTION shop_sub REFRESH PUBLICATION WITH (copy_data = false);

ALTER SYSTEM SET work_mem = '64MB';

ALTER TABLE shop.orders ATTACH PARTITION shop.orders_2025 FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');

ALTER TABLE shop.orders DETACH PARTITION shop.orders_2020 CONCURRENTLY;

ALTER TABLE shop.orders ADD CONSTRAINT orders_customer_fk FOREIGN KEY (customer_id) REFERENCES shop.customers (id) NOT VALID;

ALTER TABLE shop.orders VALIDATE CONSTRAINT orders_customer_fk;

ALTER TABLE ALL IN TABLESPACE old_space SET TABLESPACE new_space;

ALTER TABLE shop.orders ALTER COLUMN total TYPE numeric(14, 2) USING total::numeric(14, 2);

ALTER TABLE shop.orders ALTER COLUMN id ADD GENERATED ALWAYS AS IDENTITY (START WITH 10);

ALTER TABLE shop.orders ENABLE ROW LEVEL SECURITY, FORCE ROW LEVEL SECURITY;

ALTER TABLE shop.orders REPLICA IDENTITY FULL;

ALTER TABLE shop.orders INHERIT shop.base_orders;

ALTER TABLESPACE fast RENAME TO faster;

ALTER TEXT SEARCH CONFIGURATION shop.cfg ALTER MAPPING FOR word WITH simple;

ALTER TEXT SEARCH DICTIONARY shop.dict (StopWords = 'english');

ALTER TRIGGER orders_audit ON shop.orders RENAME TO orders_audit_trg;

ALTER TYPE shop.mood ADD VALUE 'meh' BEFORE 'sad';

ALTER TYPE shop.address ADD ATTRIBUTE zip text CASCADE;

ALTER USER bob RENAME TO robert;

ALTER USER MAPPING FOR bob SERVER legacy_server OPTIONS (SET password 'x');

ALTER VIEW shop.daily_view ALTER COLUMN day SET DEFAULT now();

CREATE ACCESS METHOD heap2 TYPE TABLE HANDLER heap_tableam_handler;

CREATE AGGREGATE shop.my_sum (numeric) (SFUNC = numeric_add, STYPE = numeric, INITCOND = '0');

CREATE CAST (bigint AS shop.money_t) WITH FUNCTION shop.to_money(bigint) AS IMPLICIT;

CREATE COLLATION shop.german (provider = icu, locale = 'de-DE');

CREATE CONVERSION shop.myconv FOR 'UTF8' TO 'LATIN1' FROM utf8_to_iso8859_1;

CREATE DATABASE shopdb WITH OWNER = admin TEMPLATE = template0 ENCODING = 'UTF8';

CREATE DOMAIN shop.posint AS integer NOT NULL CHECK (VALUE > 0);

CREATE EVENT TRIGGER ddl_log ON ddl_command_end WHEN TAG IN ('CREATE TABLE', 'ALTER TABLE') EXECUTE FUNCTION shop.log_ddl();

CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA shop VERSION '1.3' CASCADE;

CREATE FOREIGN DATA WRAPPER dummy HANDLER dummy_handler VALIDATOR dummy_validator;

CREATE FOREIGN TABLE shop.remote_orders (id bigint OPTIONS (column_name 'order_id'), total numeric) SERVER legacy_server OPTIONS (schema_name 'public', table_name 'orders');

CREATE FOREIGN TABLE shop.remote_2024 PARTITION OF shop.orders FOR VALUES FROM ('2024-01-01') TO ('2025-01-01') SERVER legacy_server;

CREATE GROUP staff WITH USER alice;

CREATE LANGUAGE plsample HANDLER plsample_call_handler;

CREATE OPERATOR shop.=== (LEFTARG = integer, RIGHTARG = integer, FUNCTION = int4eq, COMMUTATOR = ===);

CREATE OPERATOR CLASS shop.int_ops DEFAULT FOR TYPE int4 USING btree AS OPERATOR 1 <, OPERATOR 3 =, FUNCTION 1 btint4cmp(int4, int4);

CREATE OPERATOR FAMILY shop.int_fam USING btree;

CREATE PUBLICATION shop_pub FOR TABLE shop.orders (id, total) WHERE (total > 0), shop.customers WITH (publish = 'insert, update');

CREATE PUBLICATION all_pub FOR ALL TABLES;

CREATE PUBLICATION schema_pub FOR TABLES IN SCHEMA shop, billing;

CREATE ROLE reporting WITH NOLOGIN NOINHERIT CONNECTION LIMIT 5 IN ROLE staff;

CREATE RULE notify_me AS ON UPDATE TO shop.orders DO ALSO NOTIFY orders;

CREATE RULE archive_rule AS ON DELETE TO shop.orders WHERE old.total > 0 DO INSTEAD INSERT INTO shop.order_archive VALUES (old.*);

CREATE RULE two_rule AS ON INSERT TO shop.orders DO (INSERT INTO shop.log VALUES (new.id); UPDATE shop.counts SET n = n + 1);

CREATE SCHEMA IF NOT EXISTS shop AUTHORIZATION admin;

CREATE SCHEMA reporting CREATE TABLE summary (n int) CREATE VIEW v AS SELECT n FROM summary;

CREATE SEQUENCE IF NOT EXISTS shop.ticket_seq AS bigint INCREMENT BY 5 MINVALUE 1 NO MAXVALUE START 10 CACHE 20 NO CYCLE OWNED BY shop.tickets.id;

CREATE SERVER legacy_server FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host 'db1', dbname 'legacy');

CREATE STATISTICS IF NOT EXISTS shop.order_stats (ndistinct, dependencies) ON customer_id, status FROM shop.orders;

CREATE STATISTICS shop.expr_stats ON (lower(note)), (total * 2) FROM shop.orders;

CREATE SUBSCRIPTION shop_sub CONNECTION 'host=db1 dbname=shop' PUBLICATION shop_pub WITH (copy_data = true);

CREATE TABLESPACE fast OWNER admin LOCATION '/ssd/pg';

CREATE TEXT SEARCH CONFIGURATION shop.cfg (COPY = pg_catalog.english);

CREATE TEXT SEARCH DICTIONARY shop.dict (TEMPLATE = snowball, Language = russian);

CREATE TEXT SEARCH PARSER shop.prs (START = prsd_start, GETTOKEN = prsd_nexttoken, END = prsd_end, LEXTYPES = prsd_lextype);

CREATE TEXT SEARCH TEMPLATE shop.tmpl (LEXIZE = dsimple_lexize);

CREATE TRANSFORM FOR hstore LANGUAGE plpython3u (FROM SQL WITH FUNCTION hstore_to_plpython(internal), TO SQL WITH FUNCTION plpython_to_hstore(internal));

CREATE TRIGGER orders_audit AFTER INSERT OR UPDATE OF total OR DELETE ON shop.orders REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION shop.audit();

CREATE CONSTRAINT TRIGGER orders_check AFTER UPDATE ON shop.orders FROM shop.customers DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (new.total > 0) EXECUTE PROCEDURE shop.check_order();

CREATE OR REPLACE TRIGGER t BEFORE TRUNCATE ON shop.orders EXECUTE FUNCTION shop.no_truncate();

CREATE TYPE shop.mood AS ENUM ('sad', 'ok', 'happy');

CREATE TYPE shop.address AS (street text, city text);

CREATE TYPE shop.floatrange AS RANGE (subtype = float8, subtype_diff = float8mi);

CREATE TYPE shop.box2 (INPUT = box2_in, OUTPUT = box2_out, INTERNALLENGTH = 16);

CREATE TYPE shop.shell;

CREATE USER MAPPING IF NOT EXISTS FOR bob SERVER legacy_server OPTIONS (user 'bob', password 'x');

CREATE OR REPLACE RECURSIVE VIEW shop.nums (n) AS VALUES (1) UNION ALL SELECT n + 1 FROM shop.nums WHERE n < 100;

CREATE VIEW shop.paid_orders WITH (security_barrier) AS SELECT * FROM shop.orders WHERE status = 'paid' WITH CASCADED CHECK OPTION;

CREATE TEMP VIEW recent AS SELECT * FROM shop.orders WHERE placed_at > now() - interval '1 day';

CREATE TEMPORARY TABLE tmp_ids (id bigint) ON COMMIT DROP;

CREATE TABLE shop.orders_hash PARTITION OF shop.orders_h FOR VALUES WITH (MODULUS 4, REMAINDER 0);

CREATE TABLE shop.orders_default PARTITION OF shop.orders DEFAULT;

CREATE TABLE shop.child (extra text) INHERITS (shop.parent) WITH (fillfactor = 70) TABLESPACE fast;

CREATE TABLE shop.t2 (id int, CONSTRAINT t2_pk PRIMARY KEY (id) INCLUDE (id) WITH (fillfactor = 90) USING INDEX TABLESPACE fast, total numeric GENERATED ALWAYS AS (id * 2) STORED, c text COLLATE "C" COMPRESSION lz4);

CREATE TABLE shop.t3 OF shop.address (street WITH OPTIONS NOT NULL);

SELECT * INTO TEMP TABLE order_copy FROM shop.orders;

CREATE TABLE shop.t4 USING heap AS TABLE shop.orders;

CREATE UNIQUE INDEX ON shop.orders (lower(note) text_pattern_ops DESC NULLS LAST) INCLUDE (id) NULLS NOT DISTINCT WITH (fillfactor = 80) TABLESPACE fast;

CREATE INDEX orders_only_idx ON ONLY shop.orders (customer_id);

DROP ACCESS METHOD heap2;

DROP AGGREGATE shop.my_sum(numeric);

DROP CAST IF EXISTS (bigint AS shop.money_t);

DROP DATABASE IF EXISTS shopdb WITH (FORCE);

DROP DOMAIN shop.posint CASCADE;

DROP EVENT TRIGGER ddl_log;

DROP EXTENSION pgcrypto;

DROP FOREIGN TABLE shop.remote_orders;

DROP FUNCTION IF EXISTS shop.order_total(bigint), shop.other(int);

DROP INDEX CONCURRENTLY IF EXISTS shop.orders_customer_idx;

DROP MATERIALIZED VIEW shop.daily;

DROP OPERATOR shop.=== (integer, integer);

DROP OPERATOR CLASS shop.int_ops USING btree;

DROP OWNED BY old_owner CASCADE;

DROP POLICY own_orders ON shop.orders;

DROP PUBLICATION shop_pub;

DROP ROLE IF EXISTS reporting;

DROP RULE notify_me ON shop.orders;

DROP SCHEMA shop CASCADE;

DROP SEQUENCE shop.ticket_seq;

DROP SERVER legacy_server CASCADE;

DROP STATISTICS shop.order_stats;

DROP SUBSCRIPTION shop_sub;

DROP TABLESPACE fast;

DROP TEXT SEARCH CONFIGURATION shop.cfg;

DROP TRANSFORM FOR hstore LANGUAGE plpython3u;

DROP TRIGGER orders_audit ON shop.orders;

DROP TYPE shop.mood;

DROP USER MAPPING FOR bob SERVER legacy_server;

DROP VIEW shop.daily_view, shop.paid_orders;

DROP PROCEDURE shop.archive_old;

DROP ROUTINE shop.archive_old(integer);

DROP COLLATION shop.german;

DROP LANGUAGE plsample;

DECLARE c1 NO SCROLL CURSOR WITHOUT HOLD FOR SELECT * FROM shop.orders FOR UPDATE;

FETCH ABSOLUTE 5 FROM c1;

FETCH RELATIVE -2 c1;

FETCH ALL IN c1;

FETCH BACKWARD ALL FROM c1;

FETCH PRIOR FROM c1;

MOVE LAST IN c1;

FETCH c1;

MOVE FORWARD ALL FROM c1;

EXECUTE stmt;

PREPARE ins (int, text) AS INSERT INTO shop.log VALUES ($1, $2);

PREPARE upd AS UPDATE shop.log SET a = $1;

EXPLAIN ANALYZE VERBOSE INSERT INTO shop.log SELECT * FROM shop.src;

EXPLAIN (FORMAT JSON, COSTS OFF) WITH x AS (SELECT 1) SELECT * FROM x;

CREATE TABLE shop.x AS EXECUTE ins(1, 'a');

COPY shop.orders TO PROGRAM 'gzip > /tmp/o.gz' WITH (FORMAT binary);

COPY shop.orders FROM '/tmp/in.csv' WITH (FORMAT csv, DELIMITER ';', NULL '', FORCE_NOT_NULL (a, b), ON_ERROR ignore) WHERE id > 0;

COPY shop.orders (a, b) FROM STDIN WITH DELIMITER ',' CSV HEADER QUOTE '"';
\.

COPY (INSERT INTO shop.log VALUES (1) RETURNING *) TO STDOUT;

COPY binary shop.orders FROM stdin;
\.

LOCK shop.orders, shop.items;

LOCK TABLE ONLY shop.orders IN ACCESS EXCLUSIVE MODE;

REINDEX (VERBOSE, CONCURRENTLY) INDEX shop.orders_pkey;

REINDEX SCHEMA CONCURRENTLY shop;

REINDEX DATABASE;

REINDEX SYSTEM shopdb;

CLUSTER VERBOSE;

CLUSTER (VERBOSE) shop.orders;

VACUUM FULL FREEZE VERBOSE ANALYZE shop.orders (a, b), shop.items;

VACUUM (PARALLEL 4, INDEX_CLEANUP off, SKIP_LOCKED) shop.orders;

SECURITY LABEL ON COLUMN shop.orders.total IS NULL;

COMMENT ON COLUMN shop.orders.total IS 'x';

COMMENT ON FUNCTION shop.f(int) IS NULL;

IMPORT FOREIGN SCHEMA public EXCEPT (a, b) FROM SERVER s INTO shop OPTIONS (import_default 'true');

CREATE EVENT TRIGGER no_drop ON sql_drop EXECUTE PROCEDURE shop.abort_any();

GRANT SELECT (a, b), UPDATE (c) ON shop.orders TO alice WITH GRANT OPTION GRANTED BY admin;

GRANT staff TO alice WITH ADMIN OPTION;

REVOKE GRANT OPTION FOR ALL PRIVILEGES ON ALL SEQUENCES IN SCHEMA shop FROM bob CASCADE;

GRANT USAGE ON FOREIGN DATA WRAPPER postgres_fdw TO bob;

SET TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ ONLY, DEFERRABLE;

SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE;

SET CONSTRAINTS ALL DEFERRED;

SET ROLE reporting;

SET SESSION AUTHORIZATION DEFAULT;

RESET ALL;

SET TIME ZONE 'UTC';

SET search_path = DEFAULT;

SELECT set_config('a.b', 'c', false);

PREPARE TRANSACTION 'tx1';

COMMIT PREPARED 'tx1';

ROLLBACK PREPARED 'tx1';

COMMIT AND CHAIN;

END TRANSACTION;

BEGIN WORK;

ROLLBACK AND NO CHAIN;

START TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE;

DO LANGUAGE plpgsql $$ BEGIN PERFORM 1; END $$;

CALL shop.p(a => 1, b => 2);

NOTIFY ch;

SELECT pg_notify('ch', 'x');

VALUES (1), (2) UNION SELECT 3;

SELECT * FROM shop.f(1) AS f(a int, b text);

UPDATE ONLY shop.orders * SET a = 1 WHERE CURRENT OF c;

UPDATE shop.orders SET a = DEFAULT, (b, c) = ROW(1, 2), d[1] = 3, e.f = 4;

INSERT INTO shop.orders DEFAULT VALUES RETURNING *;

INSERT INTO shop.orders (id) OVERRIDING USER VALUE VALUES (1) ON CONFLICT ON CONSTRAINT orders_pkey DO NOTHING;

INSERT INTO shop.orders (id) VALUES (1) ON CONFLICT (lower(note) COLLATE "C" text_pattern_ops) WHERE id > 0 DO UPDATE SET a = excluded.a RETURNING old.a, new.a;

INSERT INTO shop.orders VALUES (1) RETURNING WITH (OLD AS o, NEW AS n) o.a, n.a;

DELETE FROM shop.orders RETURNING *, id AS x;

SELECT 1 AS "select", 2 AS from_, a AS all FROM t;

SELECT a.b.c.d FROM t;

-- Routines of every form, the ALTER TABLE actions, comments and privileges on other objects,
-- indexes, views and the statements a pg_dump file is made of.
CREATE FUNCTION shop.top_orders(n int DEFAULT 10, OUT id bigint, INOUT total numeric) RETURNS SETOF record LANGUAGE sql STABLE PARALLEL SAFE COST 10 ROWS 100 SET search_path = shop AS $$ SELECT id, total FROM shop.orders ORDER BY total DESC LIMIT n $$;

CREATE FUNCTION shop.by_customer(c int) RETURNS TABLE (id bigint, total numeric) LANGUAGE sql BEGIN ATOMIC SELECT id, total FROM shop.orders WHERE customer_id = c; END;

CREATE FUNCTION shop.add(a int, b int) RETURNS int IMMUTABLE STRICT LEAKPROOF RETURN a + b;

CREATE OR REPLACE FUNCTION shop.trg() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN NEW.updated_at := now(); RETURN NEW; END $$;

CREATE FUNCTION shop.c_func(int) RETURNS int AS 'MODULE_PATHNAME', 'c_func' LANGUAGE C STRICT;

CREATE FUNCTION shop.w() RETURNS int WINDOW LANGUAGE internal AS 'window_row_number';

CREATE PROCEDURE shop.p(IN a int, INOUT b int) LANGUAGE sql BEGIN ATOMIC INSERT INTO shop.log VALUES (a); END;

CREATE FUNCTION shop.sum_arr(VARIADIC arr int[]) RETURNS int LANGUAGE sql AS 'SELECT sum(x) FROM unnest(arr) x';

ALTER TABLE shop.orders ADD COLUMN IF NOT EXISTS note2 text, DROP COLUMN IF EXISTS old CASCADE, ALTER COLUMN total DROP DEFAULT, ALTER COLUMN total SET STATISTICS 100, ALTER COLUMN note SET STORAGE EXTERNAL, ADD CONSTRAINT u UNIQUE USING INDEX u_idx, SET (fillfactor = 50), RESET (autovacuum_enabled), CLUSTER ON orders_pkey, SET WITHOUT CLUSTER, SET LOGGED, OWNER TO admin, DISABLE TRIGGER ALL, ENABLE REPLICA TRIGGER t, NO INHERIT shop.base, OF shop.type_t, NOT OF;

ALTER TABLE shop.orders RENAME CONSTRAINT a TO b;

ALTER TABLE shop.orders RENAME COLUMN a TO b;

ALTER TABLE IF EXISTS shop.orders SET SCHEMA archive;

ALTER TABLE shop.orders ADD PRIMARY KEY (id), ADD EXCLUDE USING gist (r WITH &&), ADD FOREIGN KEY (c) REFERENCES shop.c MATCH FULL ON UPDATE CASCADE ON DELETE SET NULL (c) DEFERRABLE;

ALTER TABLE shop.orders ALTER COLUMN id SET GENERATED BY DEFAULT RESTART WITH 5, ALTER COLUMN id DROP IDENTITY IF EXISTS, ALTER COLUMN g SET EXPRESSION AS (a * 3), ALTER COLUMN g DROP EXPRESSION;

COMMENT ON TRIGGER t ON shop.orders IS 'x';

COMMENT ON CONSTRAINT c ON shop.orders IS 'x';

COMMENT ON EXTENSION hstore IS 'x';

COMMENT ON SCHEMA shop IS $$x$$;

GRANT ALL ON FUNCTION shop.f(int) TO PUBLIC;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA shop TO app;

GRANT CONNECT, TEMPORARY ON DATABASE shopdb TO app;

GRANT USAGE, SELECT ON SEQUENCE shop.s TO app;

GRANT CREATE ON SCHEMA shop TO app;

ALTER DEFAULT PRIVILEGES FOR ROLE admin IN SCHEMA shop REVOKE ALL ON FUNCTIONS FROM PUBLIC;

SELECT * FROM shop.orders FOR UPDATE;

CREATE TABLE shop.meas (city_id int NOT NULL, logdate date NOT NULL, CONSTRAINT c CHECK (logdate > '2000-01-01') NO INHERIT) PARTITION BY LIST (city_id);

CREATE TABLE shop.g (id int GENERATED BY DEFAULT AS IDENTITY (START WITH 1 INCREMENT BY 1), d date DEFAULT CURRENT_DATE, r int4range, PRIMARY KEY (id, r WITHOUT OVERLAPS));

CREATE INDEX CONCURRENTLY ON shop.orders USING gin (items jsonb_path_ops);

CREATE INDEX ON shop.orders ((total * 2)) WHERE status IS NOT NULL;

ALTER INDEX IF EXISTS shop.idx RENAME TO idx2;

CREATE UNIQUE INDEX CONCURRENTLY IF NOT EXISTS uidx ON shop.orders (id) NULLS DISTINCT;

EXPLAIN (ANALYZE true, BUFFERS, FORMAT yaml) DELETE FROM shop.orders WHERE id < 0;

EXPLAIN MERGE INTO shop.stock s USING shop.delta d ON s.sku = d.sku WHEN MATCHED THEN DELETE;

CREATE MATERIALIZED VIEW IF NOT EXISTS shop.mv (a, b) USING heap WITH (fillfactor = 70) TABLESPACE fast AS SELECT 1, 2 FROM shop.orders WITH DATA;

CREATE VIEW shop.v2 (a) AS SELECT id FROM shop.orders;

CREATE OR REPLACE TEMP RECURSIVE VIEW r (n) AS SELECT 1;

CREATE SCHEMA AUTHORIZATION admin;

CREATE TYPE shop.c AS (a int, b text COLLATE "C");

CREATE DOMAIN shop.email AS citext CONSTRAINT email_check CHECK (VALUE ~ '^.+@.+$') DEFAULT 'x@y';

CREATE AGGREGATE shop.agg (BASETYPE = int, SFUNC = int4pl, STYPE = int);

CREATE TRIGGER t INSTEAD OF INSERT ON shop.v FOR EACH ROW EXECUTE FUNCTION shop.v_ins('a', 1);

SELECT pg_catalog.set_config('search_path', '', false);

SET default_tablespace = '';

SET client_min_messages = warning;

SELECT setval('shop.orders_id_seq', 42, true);

ALTER TABLE ONLY shop.orders ALTER COLUMN id SET DEFAULT nextval('shop.orders_id_seq'::regclass);

COPY shop.orders (id, total) FROM stdin;
1	2.00
\.

SELECT pg_catalog.lo_create('1');

-- Forms pg_dump and migration tools write: empty column lists, casts without functions, partitions
-- of every strategy, psql's \g and \gset after a query.
CREATE TABLE public.empty_t ();

CREATE TABLE public.child () INHERITS (public.parent);

CREATE TYPE public.e AS ENUM ();

CREATE CAST (text AS public.t) WITHOUT FUNCTION;

CREATE CAST (int AS public.t) WITH INOUT AS ASSIGNMENT;

CREATE OR REPLACE VIEW public.v WITH (security_invoker = true) AS SELECT 1;

GRANT ALL ON SCHEMA public TO PUBLIC;

CREATE TABLE public.h (a int) PARTITION BY HASH (a);

CREATE TABLE public.p1 PARTITION OF public.p (CONSTRAINT c CHECK (a > 0)) FOR VALUES IN (1, 2);

SELECT * FROM public.t WHERE a IS NOT DOCUMENT;

CREATE TABLE public.t5 (a int CONSTRAINT nn NOT NULL NO INHERIT, b int NOT NULL DEFAULT 0, c text GENERATED ALWAYS AS (a::text) VIRTUAL);

CREATE INDEX i ON public.t USING gist (a gist_trgm_ops (siglen = 32));

SELECT pg_sleep(1); VACUUM; ANALYZE;

SELECT format('%I', 'x') \gset

SELECT 1 \g

-- Rules that replace the action, constraints, triggers with arguments, locks, and WITH inside
-- INSERT, DELETE and CREATE TABLE AS.
CREATE RULE r1 AS ON SELECT TO public.t DO INSTEAD SELECT * FROM public.u;

CREATE RULE r2 AS ON INSERT TO public.t DO INSTEAD NOTHING;

ALTER TABLE public.t ADD CONSTRAINT c EXCLUDE USING gist (a WITH =) WHERE (b > 0);

CREATE TRIGGER t1 AFTER INSERT ON public.x FOR EACH ROW EXECUTE PROCEDURE public.f(1, 'a');

ALTER TYPE public.e RENAME VALUE 'a' TO 'b';

LOCK public.t IN ROW EXCLUSIVE MODE;

SELECT * FROM public.t FOR UPDATE OF t NOWAIT;

WITH RECURSIVE x(a) AS (SELECT 1 UNION ALL SELECT a + 1 FROM x WHERE a < 3) SEARCH BREADTH FIRST BY a SET o SELECT * FROM x ORDER BY o;

SELECT 'a' COLLATE "C" || 'b';

VALUES (1) LIMIT 1;

SELECT * FROM public.t TABLESAMPLE system_rows(10);

CREATE TABLE public.c AS WITH x AS (SELECT 1) SELECT * FROM x;

INSERT INTO public.t WITH x AS (SELECT 1) SELECT * FROM x;

DELETE FROM public.t WHERE a IN (WITH x AS (SELECT 1) SELECT * FROM x);

UPDATE public.t SET a = v.b FROM (VALUES (1, 2)) AS v(b, c) WHERE t.c = v.c;

SELECT * FROM public.t WHERE a = ANY (VALUES (1), (2));

SELECT ROW(t.*), t, (t).*, array_agg(t ORDER BY t.a) FROM public.t GROUP BY t;

SELECT 1 FROM public.t WHERE (SELECT 1) IS NOT NULL AND a !~ 'x' AND b ~~* 'y';

SELECT * FROM public.t WHERE a = 1 FOR NO KEY UPDATE SKIP LOCKED;

SELECT x.* FROM public.t AS x WHERE x.a = (SELECT max(a) FROM public.t WHERE b = x.b);

CREATE UNIQUE INDEX CONCURRENTLY i2 ON public.t USING btree (lower(a::text)) WITH (deduplicate_items = off);

ALTER TABLE public.t ADD COLUMN b int REFERENCES public.u ON DELETE CASCADE;
