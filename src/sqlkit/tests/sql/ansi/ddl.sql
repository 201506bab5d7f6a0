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
