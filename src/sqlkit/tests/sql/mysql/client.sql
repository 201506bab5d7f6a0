-- The mysql client's DELIMITER lines around a trigger and an event.
DELIMITER $$
CREATE TRIGGER shop.orders_bi BEFORE INSERT ON shop.orders
FOR EACH ROW
BEGIN
  IF NEW.total < 0 THEN
    SET NEW.total = 0;
  END IF;
  INSERT INTO shop.audit (order_id) VALUES (NEW.id);
END$$

CREATE EVENT shop.purge_sessions ON SCHEDULE EVERY 1 HOUR
DO
  DELETE FROM shop.sessions WHERE expires_at < NOW()$$
DELIMITER ;
SELECT COUNT(*) FROM shop.audit;

-- The client runs other files for source and \. lines; inside a statement source is a name.
source /srv/sql/seed.sql
\. /srv/sql/views.sql
SELECT id,
source
FROM shop.imports;

-- Short client commands: \G and \g send the statement; \u, \W and \c lines stay in the client.
\u shop
SELECT id, total FROM shop.orders WHERE id = 1\G
SELECT COUNT(*) FROM shop.sessions\g
\W
\c

-- Long-form client commands on lines of their own, with or without a semicolon.
charset utf8mb4
warnings
tee /tmp/run.log
SELECT id FROM shop.orders WHERE status = 'open';
notee;
status
