-- Stored programs, transactions and session statements in MySQL.
DELIMITER //
CREATE PROCEDURE shop.process_orders(IN p_limit INT, OUT p_done INT)
BEGIN
  DECLARE v_id INT;
  DECLARE finished INT DEFAULT 0;
  DECLARE cur CURSOR FOR SELECT id FROM shop.orders WHERE status = 'new' LIMIT p_limit;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET finished = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @msg = MESSAGE_TEXT;
    RESIGNAL;
  END;
  SET p_done = 0;
  OPEN cur;
  read_loop: LOOP
    FETCH cur INTO v_id;
    IF finished = 1 THEN
      LEAVE read_loop;
    ELSEIF v_id < 0 THEN
      ITERATE read_loop;
    ELSE
      UPDATE shop.orders SET status = 'paid' WHERE id = v_id;
    END IF;
    SET p_done = p_done + 1;
  END LOOP read_loop;
  CLOSE cur;
  WHILE p_done > 100 DO
    SET p_done = p_done - 100;
  END WHILE;
  REPEAT
    SET p_done = p_done + 1;
  UNTIL p_done >= 0
  END REPEAT;
  CASE p_done
    WHEN 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nothing done';
    ELSE SELECT p_done;
  END CASE;
END //
DELIMITER ;

CALL shop.process_orders(10, @done);
SELECT @done;

START TRANSACTION;
SAVEPOINT before_void;
UPDATE shop.orders SET status = 'void' WHERE id = 3;
ROLLBACK TO SAVEPOINT before_void;
RELEASE SAVEPOINT before_void;
COMMIT;

XA START 'xfer', 'branch1';
UPDATE shop.accounts SET balance = balance - 10 WHERE id = 1;
XA END 'xfer', 'branch1';
XA PREPARE 'xfer', 'branch1';
XA COMMIT 'xfer', 'branch1';
XA RECOVER CONVERT XID;

LOCK TABLES shop.orders WRITE, shop.customers READ;
UNLOCK TABLES;

PREPARE stmt FROM 'SELECT * FROM shop.orders WHERE id = ?';
SET @id = 5;
EXECUTE stmt USING @id;
DEALLOCATE PREPARE stmt;

HANDLER shop.orders OPEN AS h;
HANDLER h READ `PRIMARY` FIRST;
HANDLER h CLOSE;

USE shop;
SHOW CREATE TABLE shop.orders;
DO SLEEP(1);
KILL QUERY 42;
SHUTDOWN;

-- A loop's label may close it again.
CREATE PROCEDURE shop.drain()
BEGIN
  DECLARE n INT DEFAULT 0;
  drain_loop: REPEAT
    DELETE FROM shop.queue ORDER BY id LIMIT 100;
    SET n = n + 1;
  UNTIL n >= 10 END REPEAT drain_loop;
  count_down: WHILE n > 0 DO
    SET n = n - 1;
  END WHILE count_down;
END;

-- Cursors, conditions, handlers, loops, diagnostics and an event.
CREATE DEFINER = CURRENT_USER PROCEDURE shop.reprice(IN pct DECIMAL(5, 2), OUT touched INT)
MODIFIES SQL DATA
BEGIN
  DECLARE done BOOL DEFAULT FALSE;
  DECLARE v_id INT;
  DECLARE no_rows CONDITION FOR SQLSTATE '02000';
  DECLARE cur CURSOR FOR SELECT id FROM shop.products WHERE active = 1;
  DECLARE CONTINUE HANDLER FOR no_rows SET done = TRUE;
  DECLARE EXIT HANDLER FOR SQLWARNING, 1062 BEGIN GET DIAGNOSTICS CONDITION 1 @msg = MESSAGE_TEXT; END;
  SET touched = 0;
  OPEN cur;
  read_loop: LOOP
    FETCH cur INTO v_id;
    IF done THEN LEAVE read_loop; END IF;
    IF v_id < 0 THEN ITERATE read_loop; END IF;
    UPDATE shop.products SET price = price * (1 + pct / 100) WHERE id = v_id;
    SET touched = touched + 1;
  END LOOP read_loop;
  CLOSE cur;
  CASE WHEN touched = 0 THEN SIGNAL no_rows SET MESSAGE_TEXT = 'nothing', MYSQL_ERRNO = 1329;
       ELSE BEGIN END;
  END CASE;
END;

CREATE EVENT IF NOT EXISTS shop.nightly ON SCHEDULE EVERY 1 DAY STARTS CURRENT_TIMESTAMP + INTERVAL 1 HOUR
ON COMPLETION PRESERVE DO DELETE FROM shop.carts WHERE updated_at < NOW() - INTERVAL 7 DAY;
ALTER EVENT shop.nightly DISABLE;
