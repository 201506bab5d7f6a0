-- Literals and identifiers in GoogleSQL (BigQuery).
SELECT 'single', "double", '''triple
single''', """triple "double" """, r'\d+', R"raw\n", b'bytes', rb'\x00',
       'it\'s', 12, 0x1F, 3.5, 1e10, NUMERIC '1.25', BIGNUMERIC '1e30', JSON '{"a": 1}',
       DATE '2024-02-29', DATETIME '2024-02-29 10:00:00', TIMESTAMP '2024-02-29 10:00:00+00',
       INTERVAL 5 DAY, [1, 2, 3], ARRAY<STRING>['a'], STRUCT(1 AS x, 'y' AS z), (1, 'a'),
       @param, @@project_id
FROM `project-1.data_set.table name`, `other.ds.t` AS t, data-lake.ds.events_2024;

SELECT 1 # hash comment
-- dash comment
/* block */;
