SELECT p.category,
       count(*) FILTER (WHERE p.is_active) AS active_products,
       round(avg(p.list_price), 2) AS avg_price,
       max(last_sale.sold_on) AS last_sold_on
FROM products p
LEFT JOIN LATERAL (
    SELECT max(o.order_date) AS sold_on
    FROM order_lines l
    JOIN orders o ON o.order_id = l.order_id
    WHERE l.product_id = p.product_id
) AS last_sale ON true
GROUP BY p.category
ORDER BY active_products DESC;
