-- A new column type must be named.
ALTER TABLE lake.trips ALTER COLUMN fare SET DATA TYPE;
