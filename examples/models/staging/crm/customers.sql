-- Contacts as the CRM knows them; joined to ERP accounts on account_number.
select
    contact_id as customer_id,
    account_number,
    email,
    segment,
    created_at
from {{ source('crm', 'contacts') }}
where not is_deleted
