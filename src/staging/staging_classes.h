#pragma once

// Registers the behaviour classes of the staging folder and their links into earlier subsystems.
void register_staging_classes();
