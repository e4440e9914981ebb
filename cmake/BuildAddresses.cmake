# Web and mail addresses fixed when the app is built. Each is a cache setting
# checked here, so a mistyped address stops the configure step instead of
# reaching a user.

# An absolute http(s) address with a host: scheme, host, optional port, path and query.
set(VARLO_WEB_ADDRESS_PATTERN "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?(/[^ \"\\\\]*)?$")
# One mailbox: a local part and a domain with at least one dot.
set(VARLO_MAIL_ADDRESS_PATTERN "^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")

function(varlo_web_address name default doc)
    set(${name} "${default}" CACHE STRING "${doc}")
    if(NOT "${${name}}" MATCHES "${VARLO_WEB_ADDRESS_PATTERN}")
        message(FATAL_ERROR "${name} must be an absolute http(s) address such as "
                            "https://example.com/page, not \"${${name}}\"")
    endif()
endfunction()

function(varlo_mail_address name default doc)
    set(${name} "${default}" CACHE STRING "${doc}")
    if(NOT "${${name}}" MATCHES "${VARLO_MAIL_ADDRESS_PATTERN}")
        message(FATAL_ERROR "${name} must be one mail address such as name@example.com, "
                            "not \"${${name}}\"")
    endif()
endfunction()
