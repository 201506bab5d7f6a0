-- Defining schemas, tables, views and privileges.
CREATE SCHEMA reporting AUTHORIZATION analyst;

CREATE TABLE reporting.daily_totals (
  day DATE NOT NULL,
  region VARCHAR(20) DEFAULT 'none',
  total DECIMAL(12, 2) CHECK (total >= 0),
  CONSTRAINT pk_daily_totals PRIMARY KEY (day, region),
  FOREIGN KEY (region) REFERENCES ref.regions (code) ON DELETE CASCADE
);

CREATE GLOBAL TEMPORARY TABLE work_rows (id INTEGER) ON COMMIT DELETE ROWS;

CREATE VIEW reporting.big_days (day, total) AS
SELECT day, SUM(total) FROM reporting.daily_totals GROUP BY day
WITH CHECK OPTION;

ALTER TABLE reporting.daily_totals ADD COLUMN note VARCHAR(200);

ALTER TABLE reporting.daily_totals DROP CONSTRAINT pk_daily_totals;

DROP VIEW reporting.big_days CASCADE;

DROP TABLE reporting.daily_totals RESTRICT;

GRANT SELECT, INSERT ON reporting.daily_totals TO analyst WITH GRANT OPTION;

REVOKE INSERT ON reporting.daily_totals FROM analyst;

-- Schema definition: system-versioned tables, temporary tables, domains, assertions, sequences,
-- structured types, triggers, roles and privileges, and the ALTER and DROP forms.
CREATE TABLE hr.emp (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(100) DEFAULT 'x', sys_start TIMESTAMP(12) GENERATED ALWAYS AS ROW START, sys_end TIMESTAMP(12) GENERATED ALWAYS AS ROW END, PERIOD FOR SYSTEM_TIME (sys_start, sys_end)) WITH SYSTEM VERSIONING;

CREATE TABLE hr.dept (id INT, CONSTRAINT fk FOREIGN KEY (mgr) REFERENCES hr.emp (id) ON DELETE CASCADE ON UPDATE NO ACTION, CHECK (id > 0), UNIQUE (name));

CREATE GLOBAL TEMPORARY TABLE tmp.t (a INT) ON COMMIT PRESERVE ROWS;

CREATE LOCAL TEMPORARY TABLE tmp.l (a INT) ON COMMIT DELETE ROWS;

CREATE TABLE hr.copy AS (SELECT * FROM hr.emp) WITH NO DATA;

CREATE TABLE hr.like_emp (LIKE hr.emp INCLUDING IDENTITY);

CREATE VIEW hr.v (a, b) AS SELECT id, name FROM hr.emp WITH LOCAL CHECK OPTION;

CREATE RECURSIVE VIEW hr.r (n) AS VALUES (1) UNION ALL SELECT n + 1 FROM hr.r WHERE n < 3;

CREATE DOMAIN hr.pos AS INTEGER DEFAULT 1 CONSTRAINT pos_ck CHECK (VALUE > 0);

CREATE ASSERTION few_emps CHECK ((SELECT COUNT(*) FROM hr.emp) < 1000);

CREATE SEQUENCE hr.s AS BIGINT START WITH 1 INCREMENT BY 1 NO CYCLE;

CREATE TYPE hr.addr AS (street VARCHAR(40), city VARCHAR(20)) NOT FINAL;

CREATE TRIGGER trg AFTER UPDATE OF name ON hr.emp REFERENCING OLD ROW AS o NEW ROW AS n FOR EACH ROW WHEN (o.name <> n.name) INSERT INTO hr.audit VALUES (o.id, o.name, n.name);

CREATE TRIGGER trg2 BEFORE INSERT ON hr.emp FOR EACH ROW BEGIN ATOMIC SET n.name = UPPER(n.name); END;

CREATE ROLE auditor;

GRANT SELECT, UPDATE (name) ON TABLE hr.emp TO auditor WITH GRANT OPTION;

GRANT auditor TO alice WITH ADMIN OPTION;

REVOKE SELECT ON hr.emp FROM auditor CASCADE;

ALTER TABLE hr.emp ADD COLUMN email VARCHAR(100);

ALTER TABLE hr.emp ALTER COLUMN name SET DEFAULT 'n';

ALTER TABLE hr.emp DROP COLUMN email RESTRICT;

ALTER TABLE hr.emp ADD CONSTRAINT u UNIQUE (name);

ALTER TABLE hr.emp DROP CONSTRAINT u CASCADE;

DROP TABLE hr.copy CASCADE;

DROP VIEW hr.v RESTRICT;

DROP DOMAIN hr.pos CASCADE;

DROP SCHEMA hr RESTRICT;

CREATE SCHEMA hr AUTHORIZATION admin DEFAULT CHARACTER SET utf8;
