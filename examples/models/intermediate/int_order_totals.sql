select
    o.order_id,
    o.customer_id,
    o.order_date,
    sum(l.line_amount * (1 - l.discount_pct / 100.0)) as net_amount,
    count(*) as line_count
from {{ ref('orders') }} as o
join {{ ref('order_lines') }} as l
    on l.order_id = o.order_id
group by 1, 2, 3
