-- Billing accounts as the ERP knows them.
select
    customer_id,
    account_number,
    legal_name,
    country_code,
    payment_terms_days
from {{ source('erp', 'customers') }}
