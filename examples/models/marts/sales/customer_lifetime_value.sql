select
    customer_id,
    min(order_date) as first_order_date,
    max(order_date) as last_order_date,
    sum(net_amount) as lifetime_value
from {{ ref('int_order_totals') }}
group by customer_id
