-- |> must be followed by one of the pipe operators.
FROM shop.orders
|> FILTER amount > 0;
