-- A procedure defined in WITH exists for the CALL that follows it, and for nothing else.
WITH refresh AS PROCEDURE () RETURNS VARCHAR LANGUAGE SQL AS 'BEGIN RETURN 1; END'
SELECT * FROM shop.public.orders;
