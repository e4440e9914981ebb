# Web and mail addresses fixed when the app is built. Each is a cache setting
# checked here, so a mistyped address stops the configure step instead of
# reaching a user.

# An absolute http(s) address with a host: scheme, host, optional port, path and query.
set(VARLO_WEB_ADDRESS_PATTERN "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?(/[^ \"\\\\]*)?$")
# One mailbox: a local part and a domain with at least one dot.
set(VARLO_MAIL_ADDRESS_PATTERN "^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")

# A cache setting that stops the configure step unless it matches `pattern`;
# `example` says what it should look like.
function(varlo_checked_address name default doc pattern example)
    set(${name} "${default}" CACHE STRING "${doc}")
    if(NOT "${${name}}" MATCHES "${pattern}")
        message(FATAL_ERROR "${name} must be ${example}, not \"${${name}}\"")
    endif()
endfunction()

function(varlo_web_address name default doc)
    varlo_checked_address(${name} "${default}" "${doc}" "${VARLO_WEB_ADDRESS_PATTERN}"
                          "an absolute http(s) address such as https://example.com/page")
endfunction()

function(varlo_mail_address name default doc)
    varlo_checked_address(${name} "${default}" "${doc}" "${VARLO_MAIL_ADDRESS_PATTERN}"
                          "one mail address such as name@example.com")
endfunction()
