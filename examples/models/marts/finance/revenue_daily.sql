{{ config(materialized='incremental', unique_key='order_date') }}

select
    order_date,
    sum(net_amount) as revenue,
    count(distinct customer_id) as paying_customers
from {{ ref('int_order_totals') }}
{% if is_incremental() %}
where order_date >= (select max(order_date) from {{ this }})
{% endif %}
group by order_date
