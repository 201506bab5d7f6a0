-- Database administration: accounts, replication, plugins and the server, table maintenance and
-- utility statements.
CREATE USER IF NOT EXISTS 'report'@'localhost' IDENTIFIED BY 'pw'
  REQUIRE SSL WITH MAX_QUERIES_PER_HOUR 100 PASSWORD EXPIRE INTERVAL 90 DAY ACCOUNT LOCK;
ALTER USER 'report'@'localhost' IDENTIFIED BY 'new' RETAIN CURRENT PASSWORD;
RENAME USER 'report'@'localhost' TO 'reports'@'localhost';
CREATE ROLE 'reader', 'writer';
GRANT SELECT ON shop.* TO 'reader';
GRANT INSERT, UPDATE ON shop.orders TO 'writer' WITH GRANT OPTION;
GRANT 'reader' TO 'reports'@'localhost';
SET DEFAULT ROLE 'reader' TO 'reports'@'localhost';
SET ROLE ALL EXCEPT 'writer';
REVOKE INSERT ON shop.orders FROM 'writer';
SET PASSWORD FOR 'reports'@'localhost' = 'pw2';
SHOW GRANTS FOR 'reports'@'localhost';
DROP ROLE 'writer';
DROP USER 'reports'@'localhost';

CHANGE REPLICATION SOURCE TO SOURCE_HOST = 'primary', SOURCE_PORT = 3306 FOR CHANNEL 'ch1';
CHANGE REPLICATION FILTER REPLICATE_DO_DB = (shop);
START REPLICA FOR CHANNEL 'ch1';
STOP REPLICA IO_THREAD FOR CHANNEL 'ch1';
RESET REPLICA ALL;
PURGE BINARY LOGS BEFORE '2024-01-01 00:00:00';
START GROUP_REPLICATION;
STOP GROUP_REPLICATION;
BINLOG 'AAAA';

INSTALL PLUGIN audit_log SONAME 'audit_log.so';
UNINSTALL PLUGIN audit_log;
INSTALL COMPONENT 'file://component_validate_password';
UNINSTALL COMPONENT 'file://component_validate_password';
CLONE LOCAL DATA DIRECTORY = '/srv/clone';
RESTART;
HELP 'contents';

ANALYZE TABLE shop.orders;
CHECK TABLE shop.orders, shop.customers FOR UPGRADE QUICK;
CHECKSUM TABLE shop.orders;
OPTIMIZE TABLE shop.orders;
REPAIR TABLE shop.orders QUICK;
CACHE INDEX shop.orders IN hot_cache;
LOAD INDEX INTO CACHE shop.orders;
FLUSH TABLES WITH READ LOCK;

SHOW FULL COLUMNS FROM orders FROM shop LIKE 'c%';
SHOW ENGINE INNODB STATUS;
SHOW REPLICA STATUS;
SHOW COUNT(*) WARNINGS;
