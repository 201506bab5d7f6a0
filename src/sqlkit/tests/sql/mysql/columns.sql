-- Column definitions, indexes, constraints and ALTER TABLE in MySQL (CREATE TABLE, ALTER TABLE).
CREATE TABLE shop.orders (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  customer_id INT NOT NULL COMMENT 'buyer',
  code VARCHAR(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL,
  status ENUM('new', 'paid') NOT NULL DEFAULT 'new' INVISIBLE,
  updated_at TIMESTAMP(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3) ON UPDATE CURRENT_TIMESTAMP(3),
  doc JSON,
  doc_code VARCHAR(20) AS (JSON_VALUE(doc, '$.code' RETURNING CHAR(20) NULL ON EMPTY)) VIRTUAL,
  total DECIMAL(10, 2) GENERATED ALWAYS AS (id * 2) STORED NOT NULL,
  note TEXT COLUMN_FORMAT DYNAMIC STORAGE DISK,
  spot POINT NOT NULL SRID 4326,
  PRIMARY KEY (id) USING BTREE,
  UNIQUE KEY uq_code (code),
  KEY ix_customer USING HASH (customer_id) COMMENT 'lookups' INVISIBLE,
  INDEX ix_prefix (code(8) DESC),
  FULLTEXT KEY ft_note (note) WITH PARSER ngram,
  SPATIAL INDEX sx_spot (spot),
  CONSTRAINT fk_customer FOREIGN KEY fk_ix (customer_id) REFERENCES shop.customers (id)
    ON DELETE CASCADE ON UPDATE RESTRICT,
  CONSTRAINT chk_total CHECK (total >= 0) NOT ENFORCED
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE shop.orders_copy (LIKE shop.orders);

ALTER TABLE shop.orders
  ADD COLUMN paid_at DATETIME NULL AFTER status,
  ADD (refunded TINYINT(1) NOT NULL DEFAULT 0, refund_note TEXT),
  ADD INDEX ix_paid (paid_at),
  ADD CONSTRAINT fk_refund FOREIGN KEY (id) REFERENCES shop.refunds (order_id),
  MODIFY COLUMN note MEDIUMTEXT NOT NULL FIRST,
  CHANGE COLUMN code order_code VARCHAR(30) NOT NULL,
  ALTER COLUMN status SET DEFAULT 'paid',
  DROP INDEX ix_prefix,
  RENAME INDEX ix_paid TO ix_paid_at,
  ALGORITHM = INPLACE;
ALTER TABLE shop.orders RENAME TO shop.orders_old;
ALTER TABLE shop.orders_old EXCHANGE PARTITION p2024 WITH TABLE shop.orders_2024 WITHOUT VALIDATION;
