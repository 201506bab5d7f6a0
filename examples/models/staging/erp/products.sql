select
    product_id,
    sku,
    trim(product_name) as product_name,
    category,
    list_price,
    is_active
from {{ source('erp', 'products') }}
where sku is not null
