select
    order_line_id,
    order_id,
    product_id,
    quantity,
    unit_price,
    quantity * unit_price as line_amount,
    coalesce(discount_pct, 0) as discount_pct
from {{ source('erp', 'order_lines') }}
