-- A FROM query without pipes takes no WHERE: filters follow |>.
FROM shop.orders WHERE amount > 0;
