-- Operators of Transact-SQL from the loosest binding to the tightest, and the expression forms.
SELECT CASE WHEN NOT a = 1 OR b = 2 AND c = 3 THEN 1 ELSE 0 END,
       CASE WHEN a BETWEEN 1 AND 5 AND b NOT IN (1, 2) AND c LIKE N'x[_]%' ESCAPE '\' THEN 1 END,
       CASE WHEN a IS NOT NULL AND b IS DISTINCT FROM c AND d !< 1 AND e !> 2 AND f != 3 THEN 1 END,
       a = b + c * d / e % f, -a, +b, ~c, a & b | c ^ d,
       'a' + N'b' + CONVERT(NVARCHAR(10), a, 120),
       a AT TIME ZONE 'UTC' AT TIME ZONE 'Pacific Standard Time',
       N'x' COLLATE Latin1_General_CS_AS,
       CASE status WHEN 1 THEN 'open' WHEN 2 THEN 'closed' END,
       CAST(a AS DECIMAL(10, 2)), TRY_CAST(a AS INT), TRY_CONVERT(INT, b),
       PARSE('1' AS INT USING 'en-US'), TRY_PARSE('x' AS DATE),
       IIF(a > 1, 'big', 'small'), CHOOSE(2, 'a', 'b'), COALESCE(a, b, 0), NULLIF(a, 0),
       DATEADD(day, 1, created), DATEDIFF(minute, a, b), DATEPART(weekday, created),
       TRIM('x' FROM name), STRING_AGG(name, ',') WITHIN GROUP (ORDER BY name),
       NEXT VALUE FOR dbo.OrderSeq, $IDENTITY, @@ROWCOUNT, @local,
       EXISTS (SELECT 1 FROM dbo.Refunds r WHERE r.OrderID = o.OrderID),
       (SELECT MAX(Total) FROM dbo.Orders),
       Total > ALL (SELECT Ceiling FROM dbo.Limits), Total = ANY (SELECT Cap FROM dbo.Caps),
       Total < SOME (SELECT Cap FROM dbo.Caps)
FROM dbo.Orders AS o;

-- Compound assignment operators and the methods of the xml and hierarchyid types.
DECLARE @n INT = 0, @doc XML = N'<r a="1"/>';
SET @n += 1; SET @n -= 1; SET @n *= 2; SET @n /= 2; SET @n %= 5; SET @n &= 3; SET @n |= 4; SET @n ^= 1;
SELECT @doc.value('(/r/@a)[1]', 'INT'), n.c.query('.'), Node.ToString(), Node.GetLevel()
FROM @doc.nodes('/r') AS n(c), dbo.Org;

-- The JSON functions, with the array wrapper around a wildcard path.
SELECT JSON_OBJECT('id': o.OrderID, 'note': o.Note ABSENT ON NULL), JSON_ARRAY(o.OrderID, NULL NULL ON NULL),
       JSON_QUERY(o.Doc, '$.lines[*].sku' WITH ARRAY WRAPPER), JSON_QUERY(o.Doc), JSON_VALUE(o.Doc, '$.total'),
       ISJSON(o.Doc), JSON_MODIFY(o.Doc, '$.seen', 1)
FROM dbo.Orders AS o;
