// Gives each precompiled-header target something to build; the header is what the other targets reuse.
