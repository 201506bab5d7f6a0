-- A dbt template never closed.
SELECT * FROM {{ ref('orders')
