echo called %1
