-- A dollar-quoted body never closed.
CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $body$
  SELECT 1;
