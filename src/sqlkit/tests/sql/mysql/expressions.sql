-- Operators and expression forms of MySQL, loosest binding first.
SELECT a := 1, @n := @n + 1,
       a OR b, a || b, a XOR b, a AND b, a && b, NOT a, !a,
       a = b, a <=> b, a <> b, a != b, a >= b, a IS NOT NULL, a IS TRUE, a IS NOT UNKNOWN,
       a BETWEEN 1 AND 2, a NOT IN (1, 2), a LIKE 'x%' ESCAPE '|', a NOT REGEXP '^x', a RLIKE 'y',
       a SOUNDS LIKE b, 1 MEMBER OF (j),
       a | b, a & b, a << 2, a >> 2, a + b, a - b, a * b, a / b, a DIV b, a MOD b, a % b, a ^ b,
       -a, ~a, BINARY a, a COLLATE utf8mb4_bin
FROM shop.ops;

-- Forms with a grammar of their own.
SELECT CASE status WHEN 'paid' THEN 1 ELSE 0 END,
       CASE WHEN total > 100 THEN 'big' END,
       CAST(total AS DECIMAL(10, 2)), CAST(code AS UNSIGNED), CAST(doc AS CHAR(10) ARRAY),
       CONVERT(total, CHAR(10)), CONVERT(name USING utf8mb4),
       EXTRACT(YEAR_MONTH FROM created_at), created_at + INTERVAL 1 DAY,
       DATE_ADD(created_at, INTERVAL '1:30' HOUR_MINUTE), TIMESTAMPADD(MINUTE, 5, created_at),
       TRIM(LEADING '0' FROM code), SUBSTRING(name FROM 2 FOR 3), POSITION('a' IN name),
       GROUP_CONCAT(DISTINCT name ORDER BY name DESC SEPARATOR ';'),
       COUNT(DISTINCT customer_id, status), CHAR(77, 121 USING utf8mb4),
       doc->'$.tags[0]', doc->>'$.name',
       ROW(a, b) = ROW(1, 2), (a, b) IN ((1, 2), (3, 4)),
       EXISTS (SELECT 1 FROM shop.refunds r WHERE r.order_id = o.id),
       total > ALL (SELECT amount FROM shop.limits), total = ANY (SELECT amount FROM shop.caps)
FROM shop.orders AS o;

-- Full-text search: the mode after IN, not an IN list.
SELECT id, MATCH (title, body) AGAINST ('mysql' IN NATURAL LANGUAGE MODE) AS score
FROM shop.articles
WHERE MATCH (title, body) AGAINST ('+mysql -oracle' IN BOOLEAN MODE)
   OR MATCH (title) AGAINST ('database' WITH QUERY EXPANSION);

-- JSON_VALUE with its return type and what stands for a missing or faulty value.
SELECT JSON_VALUE(body, '$.price' RETURNING DECIMAL(8, 2) DEFAULT 0 ON EMPTY NULL ON ERROR),
       JSON_VALUE(body, '$.sku' ERROR ON EMPTY), JSON_VALUE(body, '$.name')
FROM shop.documents;
