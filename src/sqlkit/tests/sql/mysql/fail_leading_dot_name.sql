-- MySQL 8.0 removed the leading-dot names (.tbl, .tbl.col) that older servers took for ODBC.
INSERT INTO .orders (.orders.id) VALUES (1);
