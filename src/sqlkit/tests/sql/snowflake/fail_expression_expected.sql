-- An operator with no right operand.
SELECT total *
FROM shop.public.orders;
