-- Without ; after the default, the next ALTER TABLE runs into the column definition.
ALTER TABLE billing.tenants ADD COLUMN ui_version text NOT NULL DEFAULT 'V0'
ALTER TABLE billing.tenants DROP COLUMN ui_version;
