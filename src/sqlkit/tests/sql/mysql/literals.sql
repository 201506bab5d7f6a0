-- Literals and identifiers in MySQL.
SELECT 'it''s', 'it\'s', "double quoted", _utf8mb4'text' COLLATE utf8mb4_bin, N'national',
       X'4D79', 0x4D79, b'1010', 0b1010, 42, -1.5, 1e3, TRUE, NULL, \N,
       DATE '2024-02-29', TIMESTAMP '2024-02-29 10:00:00', @user_var, @@session.sql_mode,
       `weird name`, `back``tick`
FROM `shop`.`order items` AS `oi`, shop.t$1, 1table;

SELECT 1 # hash comment
, 2 /*! executable comment */ -- dash comment
FROM DUAL;

-- CHAR() builds a string from codes, in the character set USING names.
SELECT CHAR(77, 121, 83, 81, 76 USING utf8mb4), CONVERT(name USING latin1) FROM shop.products;
