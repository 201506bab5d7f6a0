-- DuckDB reads [::2] as a cast: the step of a slice without bounds is written [:-:2].
SELECT l[::2] FROM t;
