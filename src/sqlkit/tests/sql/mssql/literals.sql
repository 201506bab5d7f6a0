-- Literals and identifiers in Transact-SQL.
SELECT N'Unicode ''text''', 'plain', 0x1F2E, 12, 3.25, 1.5E3, $12.50, -7,
       [Column With Spaces], [a]]b], "quoted", @local, @@VERSION,
       CAST('2024-02-29' AS DATE) AS d, CONVERT(VARCHAR(10), GETDATE(), 112)
FROM [My Db].[dbo].[Table#1] AS [t], tempdb..#Work w, [server1].[db].[dbo].[remote];

SELECT a$b, col#1 FROM dbo.t1 /* nested /* comment */ still comment */;

-- Unicode spaces (U+2002, U+2009, U+202F, U+00A0) separate words like a plain space.
  SELECT id FROM dbo.Spaced WHERE id = 1;
-- U+3000, the ideographic space, too; other letters of its lead byte stay in names.
SELECT　氏名　FROM　dbo.顧客　AS　か;

-- An empty binary literal.
SELECT 0x, 0x0A FROM dbo.Blobs WHERE Payload <> 0x;
