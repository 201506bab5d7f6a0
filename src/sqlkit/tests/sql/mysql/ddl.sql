-- Objects and table maintenance in MySQL.
CREATE TABLE IF NOT EXISTS shop.orders (
  id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  customer_id INT NOT NULL,
  total DECIMAL(10, 2) NOT NULL DEFAULT 0.00,
  status ENUM('new', 'paid', 'void') NOT NULL DEFAULT 'new',
  created_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (id),
  KEY idx_customer (customer_id),
  CONSTRAINT fk_customer FOREIGN KEY (customer_id) REFERENCES shop.customers (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='orders';

CREATE TABLE shop.orders_copy LIKE shop.orders;

CREATE TEMPORARY TABLE tmp_totals SELECT customer_id, SUM(total) AS total FROM shop.orders GROUP BY customer_id;

CREATE UNIQUE INDEX idx_email ON shop.customers (email(100));

CREATE OR REPLACE ALGORITHM=MERGE VIEW shop.paid_orders AS SELECT * FROM shop.orders WHERE status = 'paid';

ALTER TABLE shop.orders ADD COLUMN note VARCHAR(200) AFTER total, ADD INDEX idx_status (status);
RENAME TABLE shop.orders_copy TO shop.orders_old, shop.tmp TO shop.tmp_old;
DROP TABLE IF EXISTS shop.orders_old;

GRANT SELECT, INSERT ON shop.* TO 'app'@'%';
REVOKE INSERT ON shop.* FROM 'app'@'%';

ANALYZE TABLE shop.orders;
CHECKSUM TABLE shop.orders, shop.customers EXTENDED;
OPTIMIZE TABLE shop.sessions;
REPAIR TABLE shop.legacy_log QUICK;
FLUSH TABLES shop.orders WITH READ LOCK;
PURGE BINARY LOGS BEFORE '2024-01-01 00:00:00';
INSTALL PLUGIN validate_password SONAME 'validate_password.so';
