with source as (

    select * from {{ source('erp', 'orders') }}

),

renamed as (

    select
        order_id,
        customer_id,
        cast(order_date as date) as order_date,
        lower(status) as status,
        currency_code,
        _loaded_at
    from source
    where order_id is not null

)

select * from renamed
