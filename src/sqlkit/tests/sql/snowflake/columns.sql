-- Column definitions, inline and out-of-line constraints and ALTER TABLE in Snowflake
-- (CREATE TABLE, ALTER TABLE ... COLUMN).
CREATE OR REPLACE TABLE crm.contacts (
  id NUMBER(38, 0) NOT NULL AUTOINCREMENT START 1 INCREMENT 1 NOORDER,
  seq INT IDENTITY (1, 1) ORDER,
  account_id INT CONSTRAINT fk_account FOREIGN KEY REFERENCES crm.accounts (id),
  email VARCHAR(200) COLLATE 'en-ci' NOT NULL UNIQUE COMMENT 'primary address',
  phone VARCHAR WITH MASKING POLICY crm.mask_phone USING (phone, account_id),
  region VARCHAR PROJECTION POLICY crm.hide_region,
  score FLOAT DEFAULT 0 WITH TAG (crm.sensitivity = 'low', crm.owner = 'sales'),
  score_pct FLOAT AS (score * 100),
  created_at TIMESTAMP_NTZ(9) DEFAULT CURRENT_TIMESTAMP(),
  CONSTRAINT pk_contacts PRIMARY KEY (id) ENFORCED,
  CONSTRAINT fk_owner FOREIGN KEY (account_id) REFERENCES crm.accounts (id)
    MATCH FULL ON DELETE NO ACTION NOT ENFORCED RELY COMMENT 'owner account',
  UNIQUE (email) NOVALIDATE DISABLE,
);

CREATE TABLE crm.contact_ids (id, email) AS SELECT id, email FROM crm.contacts;

CREATE EXTERNAL TABLE crm.contacts_raw (
  id INT AS (value:c1::INT),
  file_day VARCHAR AS split_part(metadata$filename, '/', 2)
) LOCATION = @crm.raw_stage FILE_FORMAT = (TYPE = PARQUET);

ALTER TABLE crm.contacts ADD COLUMN IF NOT EXISTS nickname VARCHAR(50) COMMENT 'shown name',
  city VARCHAR;
ALTER TABLE crm.contacts ADD CONSTRAINT fk_city FOREIGN KEY (city) REFERENCES crm.cities (name);
ALTER TABLE crm.contacts ALTER COLUMN nickname SET DATA TYPE VARCHAR(100), COLUMN city DROP NOT NULL;
ALTER TABLE crm.contacts MODIFY COLUMN phone UNSET MASKING POLICY;
ALTER TABLE crm.contacts DROP COLUMN nickname, city;
ALTER TABLE crm.contacts RENAME COLUMN score TO rating;
ALTER TABLE crm.contacts RENAME TO crm.people;
ALTER TABLE crm.people SWAP WITH crm.people_staging;
