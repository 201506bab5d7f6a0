-- Column definitions, constraints and ALTER TABLE in DuckDB (CREATE TABLE, ALTER TABLE).
CREATE TABLE lake.trips (
  id INTEGER PRIMARY KEY,
  rider_id INTEGER REFERENCES lake.riders (id),
  fare DECIMAL(10, 2) NOT NULL DEFAULT 0 CHECK (fare >= 0),
  tip DOUBLE,
  total AS (fare + tip),
  total_stored DOUBLE GENERATED ALWAYS AS (fare + tip) STORED,
  tags VARCHAR[],
  info STRUCT(kind VARCHAR, n INTEGER),
  UNIQUE (rider_id, id),
  FOREIGN KEY (rider_id) REFERENCES lake.riders (id),
);

CREATE TABLE lake.trip_ids (id) AS SELECT id FROM lake.trips;

ALTER TABLE lake.trips ADD COLUMN IF NOT EXISTS city VARCHAR DEFAULT 'n/a';
ALTER TABLE lake.trips ALTER tip TYPE DECIMAL(10, 2) USING round(tip, 2);
ALTER TABLE lake.trips ALTER COLUMN city SET NOT NULL;
ALTER TABLE lake.trips DROP COLUMN IF EXISTS tags;
ALTER TABLE lake.trips RENAME COLUMN info TO details;
ALTER TABLE lake.trips RENAME TO rides;
