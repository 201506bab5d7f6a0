select
    t.order_id as invoice_id,
    t.customer_id,
    t.order_date as invoice_date,
    t.net_amount,
    dateadd(day, c.payment_terms_days, t.order_date) as due_date
from {{ ref('int_order_totals') }} as t
left join {{ ref('customers') }} as c
    on c.customer_id = t.customer_id
